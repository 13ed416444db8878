#!/usr/bin/env bash
# Runs the demo host under Wine in dist/: one DefaultSetting of AmbrelQx.dll against a simulated
# device, printing the device entry before and after and the device library calls.
#   bash scripts/demo.sh [plug-in.dll [operation [identifier]]]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dist=${ZENTA_DIST_DIR:-$root/dist}
plugin=${1:-AmbrelQx.dll}
operation=${2:-DefaultSetting}
shift $(( $# < 2 ? $# : 2 ))
export ZENTA_WINE_PREFIX=${ZENTA_WINE_PREFIX:-$root/build/wineprefix}
# A session of its own, ended before its X display goes away.
export ZENTA_WINE_SESSION=${ZENTA_WINE_SESSION:-fresh}

if [ ! -f "$dist/testhost.exe" ] || [ ! -f "$dist/Setting.dll" ]; then
  echo "demo: $dist/testhost.exe or Setting.dll is missing; build first (bash scripts/build.sh)." >&2
  exit 1
fi
if [ ! -f "$dist/$plugin" ]; then
  echo "demo: $dist/$plugin is not built yet; nothing to demonstrate. The demo host and Setting.dll are in $dist."
  exit 0
fi
# The plug-ins' dialogs and the host window need an X display.
source "$root/scripts/xvfb.sh"
xvfb_start
trap xvfb_stop EXIT
cd "$dist"
echo "demo: testhost.exe $plugin $operation $*"
bash "$root/scripts/wine-run.sh" testhost.exe "$plugin" "$operation" "$@"
