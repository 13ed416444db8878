#!/usr/bin/env bash
# CIpHelper on real interfaces: each scenario builds a network namespace with interfaces and
# addresses of its own, starts a private Wine session inside it (Wine reads the interfaces once
# per session, so the topology is built first) and compares what the probe prints.
# Usage: ip_helper_netns.sh <probe.exe> <clean wine prefix>
set -euo pipefail
probe=$1
clean=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../netns/wine-netns.sh"
netns_init "$clean" clui

failures=0
# scenario <name> <expected output> <links...> (see wine-netns.sh)
scenario() {
  local name=$1 expected=$2; shift 2
  netns_make "$@"
  local got
  got=$(netns_wine wine "$probe" </dev/null 2>>"$NETNS_PREFIX/session.log" | tr -d '\r')
  if [ "$got" == "$expected" ]; then
    echo "ok   $name"
  else
    echo "FAIL $name"
    diff <(echo "$expected") <(echo "$got") || true
    failures=$((failures + 1))
  fi
  netns_end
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
