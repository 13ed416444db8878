#!/usr/bin/env bash
# A stand-in network-namespace test run for killed_run_test.sh: makes one case (a namespace with a link
# and a Wine session in a prefix copy), writes "<namespace> <prefix>" into <ready file>, and ends
# normally (its trap removing the case) once <hold file> is gone. With <ended file> it first makes a
# case and ends it (netns_end), after writing its "<namespace> <prefix>" and its processes there.
# Usage: owner.sh <clean wine prefix> <tag> <ready file> <hold file> [<ended file>]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine-netns.sh"
netns_init "$1" "$2"
if [ -n "${5:-}" ]; then
  netns_make d0:5:10.1.1.5/24
  { echo "$NETNS $NETNS_PREFIX"; netns_case_processes "$NETNS" "$NETNS_PREFIX"; } >"$5"
  netns_end
fi
netns_make d0:5:10.1.1.5/24
# A session that never ends by itself, as one that a left-over program keeps.
netns_wine wineserver -k
netns_wine wineserver -p </dev/null >>"$NETNS_PREFIX/session.log" 2>&1
echo "$NETNS $NETNS_PREFIX" >"$3.part"
mv "$3.part" "$3"
while [ -e "$4" ]; do sleep 0.2; done
