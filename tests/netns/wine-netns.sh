# Sourced by tests that need particular network adapters: each case gets a network namespace with
# ifb links of its own and a private Wine session started inside it (Wine reads the interfaces
# once per session, so the topology is built first). Needs root and iproute2. The prefix copies
# live in the build tree, beside the clean prefix, under names that say which run owns them
# (netns-runs.sh); what a killed run left is removed by the next run.
#   netns_init <clean wine prefix> <name prefix>   checks the tools, makes the clean prefix, removes
#                                                  what killed runs left, sets the cleanup trap
#   netns_make <links...>                          a namespace with those links; sets NETNS and NETNS_PREFIX
#                                                  a link is name:index[:address/prefix]
#   netns_wine <args...>                           runs a command inside NETNS with WINEPREFIX=NETNS_PREFIX
#   netns_end                                      stops the session of NETNS, removes NETNS and its prefix
#   netns_gtest_begin <exe> <clean prefix> <private directory> <name prefix>
#                                                  for a UI test program: takes the display ctest gave the
#                                                  test, runs the program from a private directory (set in
#                                                  NETNS_EXE), then netns_init
export WINEDEBUG=-all WINEARCH=win32 WINEDLLOVERRIDES="mscoree,mshtml="
_netns_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$_netns_root/scripts/wine-prefix.sh"
source "$_netns_root/tests/netns/netns-runs.sh"

netns_init() {
  _netns_clean=$1
  if [ "$(id -u)" != 0 ] || ! command -v ip >/dev/null; then
    echo "network namespaces need root and iproute2" >&2
    exit 1
  fi
  # Made by the tests' fixture before the run; made here when a case runs by hand.
  [ -f "$_netns_clean/.zenta-ready" ] || with_lock "$_netns_clean.lock" make_clean_prefix "$_netns_clean" || exit 1
  local runs
  runs=$(netns_runs_folder "$_netns_clean")
  netns_sweep "$runs"
  _netns_run=$(netns_run_name "$2")
  _netns_work="$runs/$_netns_run"
  _netns_cases=0
  mkdir -p "$_netns_work"
  trap 'netns_release_run "$_netns_work"' EXIT
}

netns_make() {
  NETNS="$_netns_run-$_netns_cases"
  _netns_cases=$((_netns_cases + 1))
  ip netns add "$NETNS"
  ip -n "$NETNS" link set lo up
  local link index address
  for link_def in "$@"; do
    IFS=: read -r link index address <<<"$link_def"
    ip -n "$NETNS" link add "$link" index "$index" type ifb
    [ -z "$address" ] || ip -n "$NETNS" addr add "$address" dev "$link"
    ip -n "$NETNS" link set "$link" up
  done
  NETNS_PREFIX="$_netns_work/$NETNS"
  cp -a "$_netns_clean" "$NETNS_PREFIX"
  rm -f "$NETNS_PREFIX/.zenta-ready"
  # The session's server and services start inside the namespace, with their output in a log.
  netns_wine wineserver -p15 </dev/null >>"$NETNS_PREFIX/session.log" 2>&1 || true
  netns_wine wine cmd /c exit </dev/null >>"$NETNS_PREFIX/session.log" 2>&1 || true
}

netns_wine() { ip netns exec "$NETNS" env WINEPREFIX="$NETNS_PREFIX" "$@"; }

netns_end() { netns_release_case "$NETNS" "$NETNS_PREFIX"; }

# netns_gtest_case <test exe> <gtest suite> <case> <links...>: runs one case of a UI test program
# in its own namespace and unmanaged-window session, with ZENTA_NETNS_CASE naming the case; prints
# "ok"/"FAIL" and counts cases in NETNS_CASES, failures in NETNS_FAILURES.
# netns_gtest_summary: prints the counts; fails when a case failed.
NETNS_CASES=0
NETNS_FAILURES=0
netns_gtest_case() {
  local exe=$1 suite=$2 name=$3; shift 3
  NETNS_CASES=$((NETNS_CASES + 1))
  netns_make "$@"
  netns_wine bash "$(dirname "${BASH_SOURCE[0]}")/../uidriver/unmanaged-windows.sh" </dev/null >>"$NETNS_PREFIX/session.log" 2>&1 || true
  local out rc=0
  out=$(cd "$(dirname "$exe")" && netns_wine ZENTA_NETNS_CASE="$name" wine "$exe" --gtest_filter="$suite.$name" </dev/null 2>&1) || rc=$?
  if [ $rc -eq 0 ] && grep -q '^\[  PASSED  \] 1 test' <<<"$out"; then
    echo "ok   $name"
  else
    echo "FAIL $name"
    tr -d '\r' <<<"$out" | grep -vE '^\[ +(RUN|OK) ' | tail -30
    NETNS_FAILURES=$((NETNS_FAILURES + 1))
  fi
  netns_end
}

netns_gtest_summary() {
  echo "$((NETNS_CASES - NETNS_FAILURES)) passed, $NETNS_FAILURES failed"
  [ "$NETNS_FAILURES" -eq 0 ]
}

# netns_gtest_begin <test exe> <clean wine prefix> <private directory> <name prefix>: the start of a
# script that runs a UI test program's cases with netns_gtest_case "$NETNS_EXE" ...
netns_gtest_begin() {
  source "$_netns_root/scripts/xvfb.sh"
  source "$_netns_root/scripts/private-dir.sh"
  take_test_display
  NETNS_EXE=$(private_program_dir "$1" "$3")
  netns_init "$2" "$4"
}
