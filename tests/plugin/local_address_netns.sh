#!/usr/bin/env bash
# Runs each local-address case of plugin_sheet_tests in a network namespace with the adapters the
# case needs and a private Wine session started inside it (Wine reads the interfaces once per
# session). Usage: local_address_netns.sh <plugin_sheet_tests.exe> <clean wine prefix>
set -euo pipefail
exe=$1
clean=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../netns/wine-netns.sh"
netns_init "$clean" zlip

failures=0
cases=0
# run_case <test name> <links...> (see wine-netns.sh)
run_case() {
  local name=$1; shift
  cases=$((cases + 1))
  netns_make "$@"
  netns_wine bash "$here/../uidriver/unmanaged-windows.sh" </dev/null >>"$NETNS_PREFIX/session.log" 2>&1 || true
  local out rc=0
  out=$(cd "$(dirname "$exe")" && netns_wine ZENTA_NETNS_CASE="$name" wine "$exe" --gtest_filter="LocalAddress.$name" </dev/null 2>&1) || rc=$?
  if [ $rc -eq 0 ] && grep -q '^\[  PASSED  \] 1 test' <<<"$out"; then
    echo "ok   $name"
  else
    echo "FAIL $name"
    tr -d '\r' <<<"$out" | grep -vE '^\[ +(RUN|OK) ' | tail -30
    failures=$((failures + 1))
  fi
  netns_end
}

run_case NoAdapter
run_case OneAdapterGoesStraightIntoServer1 d0:5:10.1.1.5/24
run_case OneUsableOfThreeNeedsNoMenu d0:4 d1:5:10.2.2.2/24 d2:6
links=()
for i in $(seq 1 11); do links+=("d$i:$((i + 10)):10.9.$i.1/24"); done
run_case ElevenAdaptersOfferTheFirstTen "${links[@]}"

run_case TwoAdaptersOpenTheMenuWhateverTheHostsObject d0:5:10.3.1.1/24 d1:6:10.3.2.1/24
run_case QuickSettingAimsAtTheAdapterOfTheDevicesRoute d0:5:10.1.1.5/24 d1:6:192.168.7.9/24
run_case QuickSettingAimsAtTheAdapterOfTheTypedAddress d0:5:192.168.7.9/24 d1:6:10.1.7.7/8

echo "$((cases - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
