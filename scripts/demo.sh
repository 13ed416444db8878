#!/usr/bin/env bash
# Runs the demo host under Wine in dist/: one operation of a plug-in against a simulated device of
# the plug-in's own model (found from the plug-in's file name), printing the device entry before
# and after and the device library calls.
#   bash scripts/demo.sh [--model <model>] <plug-in.dll> [operation [identifier]]
# Without arguments it lists the plug-ins in dist/ and the operations, and exits with status 2.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dist=${ZENTA_DIST_DIR:-$root/dist}
operations="BatchSetting1 BatchSetting2 DefaultSetting QueryStatus QuicklySetting SetWebPwd Setting1 Setting2"

# The plug-ins in dist/: the DLLs that export the operations.
plugins_in_dist() {
  local file
  for file in "$dist"/*.dll; do
    [ -f "$file" ] && grep -qaF '_DefaultSetting@4' "$file" && printf ' %s' "$(basename "$file")"
  done
  return 0
}

usage() {
  cat >&2 <<EOF
usage: bash scripts/demo.sh [--model <model>] <plug-in.dll> [operation [identifier]]
  plug-ins in $dist:$(plugins_in_dist)
  operations: $operations
  The operation defaults to DefaultSetting, the only one that opens no dialog; the identifier to
  ZENTA-0001. The simulated device is of the plug-in's own model; --model names another.
EOF
  exit 2
}

model_option=()
if [ "${1:-}" = --model ]; then
  [ $# -ge 2 ] || usage
  model_option=(--model "$2")
  shift 2
fi
[ $# -ge 1 ] && [ $# -le 3 ] || usage
plugin=$1
operation=${2:-DefaultSetting}
shift $(( $# < 2 ? $# : 2 ))
case " $operations " in
  *" $operation "*) ;;
  *) echo "demo: unknown operation $operation" >&2; usage ;;
esac
export ZENTA_WINE_PREFIX=${ZENTA_WINE_PREFIX:-$root/build/wineprefix}
# A session of its own, ended before its X display goes away.
export ZENTA_WINE_SESSION=${ZENTA_WINE_SESSION:-fresh}

if [ ! -f "$dist/testhost.exe" ] || [ ! -f "$dist/Setting.dll" ]; then
  echo "demo: $dist/testhost.exe or Setting.dll is missing; build first (bash scripts/build.sh)." >&2
  exit 1
fi
if [ ! -f "$dist/$plugin" ]; then
  echo "demo: there is no $plugin in $dist; the plug-ins there:$(plugins_in_dist)" >&2
  exit 1
fi
# The plug-ins' dialogs and the host window need an X display.
source "$root/scripts/xvfb.sh"
xvfb_start
trap xvfb_stop EXIT
cd "$dist"
command=(testhost.exe "${model_option[@]}" "$plugin" "$operation" "$@")
echo "demo: ${command[*]}"
bash "$root/scripts/wine-run.sh" "${command[@]}"
