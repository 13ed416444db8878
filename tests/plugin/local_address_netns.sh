#!/usr/bin/env bash
# Runs each local-address case of plugin_sheet_tests in a network namespace with the adapters the
# case needs and a private Wine session started inside it (Wine reads the interfaces once per
# session). Usage: local_address_netns.sh <plugin_sheet_tests.exe> <clean wine prefix>
set -euo pipefail
exe=$1
clean=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
export WINEDEBUG=-all WINEARCH=win32 WINEDLLOVERRIDES="mscoree,mshtml="
if [ "$(id -u)" != 0 ] || ! command -v ip >/dev/null; then
  echo "network namespaces need root and iproute2" >&2
  exit 1
fi
[ -f "$clean/.zenta-ready" ] || ZENTA_WINE_PREFIX=$clean ZENTA_WINE_SESSION=fresh "$root/scripts/wine-run.sh" cmd /c exit >/dev/null 2>&1

work=$(mktemp -d /tmp/zlip-netns.XXXXXX)
namespaces=()
cleanup() {
  for ns in "${namespaces[@]}"; do
    ip netns exec "$ns" env WINEPREFIX="$work/$ns" wineserver -k >/dev/null 2>&1 || true
    ip netns del "$ns" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
# run_case <test name> <link specs...>; a link spec is name:index[:address/prefix]
run_case() {
  local name=$1; shift
  local ns="zlip-$$-${#namespaces[@]}" prefix
  namespaces+=("$ns")
  ip netns add "$ns"
  ip -n "$ns" link set lo up
  for spec in "$@"; do
    IFS=: read -r link index address <<<"$spec"
    ip -n "$ns" link add "$link" index "$index" type ifb
    [ -z "$address" ] || ip -n "$ns" addr add "$address" dev "$link"
    ip -n "$ns" link set "$link" up
  done
  prefix="$work/$ns"
  cp -a "$clean" "$prefix"
  local in_ns=(ip netns exec "$ns" env WINEPREFIX="$prefix")
  "${in_ns[@]}" wineserver -p15 </dev/null >>"$prefix/session.log" 2>&1 || true
  "${in_ns[@]}" bash "$root/tests/uidriver/unmanaged-windows.sh" </dev/null >>"$prefix/session.log" 2>&1 || true
  local out rc=0
  out=$(cd "$(dirname "$exe")" && "${in_ns[@]}" ZENTA_NETNS_CASE="$name" wine "$exe" --gtest_filter="LocalAddress.$name" </dev/null 2>&1) || rc=$?
  if [ $rc -eq 0 ] && grep -q '^\[  PASSED  \] 1 test' <<<"$out"; then
    echo "ok   $name"
  else
    echo "FAIL $name"
    tr -d '\r' <<<"$out" | grep -vE '^\[ +(RUN|OK) ' | tail -30
    failures=$((failures + 1))
  fi
  "${in_ns[@]}" wineserver -k >/dev/null 2>&1 || true
}

run_case NoAdapter
run_case OneAdapterGoesStraightIntoServer1 d0:5:10.1.1.5/24
run_case OneUsableOfThreeNeedsNoMenu d0:4 d1:5:10.2.2.2/24 d2:6
links=()
for i in $(seq 1 11); do links+=("d$i:$((i + 10)):10.9.$i.1/24"); done
run_case ElevenAdaptersOfferTheFirstTen "${links[@]}"

echo "$((4 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
