#!/usr/bin/env bash
# CIpHelper on real interfaces: each scenario builds a network namespace with interfaces and
# addresses of its own, starts a private Wine session inside it (Wine reads the interfaces once
# per session, so the topology is built first) and compares what the probe prints.
# Usage: ip_helper_netns.sh <probe.exe> <clean wine prefix>
set -euo pipefail
probe=$1
clean=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
export WINEDEBUG=-all WINEARCH=win32 WINEDLLOVERRIDES="mscoree,mshtml="

if [ "$(id -u)" != 0 ] || ! command -v ip >/dev/null; then
  echo "network namespaces need root and iproute2" >&2
  exit 1
fi
# The clean prefix is made by the Wine wrapper on its first use.
[ -f "$clean/.zenta-ready" ] || ZENTA_WINE_PREFIX=$clean ZENTA_WINE_SESSION=fresh "$root/scripts/wine-run.sh" cmd /c exit >/dev/null 2>&1

work=$(mktemp -d /tmp/clui-netns.XXXXXX)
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
# scenario <name> <expected output> <link specs...>; a link spec is name:index[:address/prefix]
scenario() {
  local name=$1 expected=$2; shift 2
  local ns="clui-$$-$name" prefix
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
  rm -f "$prefix/.zenta-ready"
  local in_ns=(ip netns exec "$ns" env WINEPREFIX="$prefix")
  # The session's server and services start inside the namespace, with their output in a log.
  "${in_ns[@]}" wineserver -p15 </dev/null >>"$prefix/session.log" 2>&1 || true
  "${in_ns[@]}" wine cmd /c exit </dev/null >>"$prefix/session.log" 2>&1 || true
  local got
  got=$("${in_ns[@]}" wine "$probe" </dev/null 2>>"$prefix/session.log" | tr -d '\r')
  if [ "$got" == "$expected" ]; then
    echo "ok   $name"
  else
    echo "FAIL $name"
    diff <(echo "$expected") <(echo "$got") || true
    failures=$((failures + 1))
  fi
  "${in_ns[@]}" wineserver -k >/dev/null 2>&1 || true
}

scenario loopback-only "interfaces 1
count 0
adapter 0 none
read once yes
per-adapter none
past the list none"

scenario one-adapter "interfaces 2
count 1
adapter 0 10.1.1.5 index 5
adapter 1 none
read once yes
per-adapter yes
past the list none" d0:5:10.1.1.5/24

# Created out of index order; an interface without an IPv4 address is listed as 0.0.0.0.
scenario three-adapters "interfaces 4
count 3
adapter 0 0.0.0.0 index 6
adapter 1 10.2.0.7 index 7
adapter 2 10.3.0.9 index 8
adapter 3 none
read once yes
per-adapter yes
past the list none" d8:8:10.3.0.9/16 d6:6 d7:7:10.2.0.7/24

echo "$((3 - failures)) passed, $failures failed"
[ "$failures" = 0 ]
