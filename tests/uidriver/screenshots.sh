#!/usr/bin/env bash
# Runs the dialog tests (ctest label "display") with screenshots on: every dialog and page they
# open is saved as <build>/screenshots/<name>-<en|zh>.png. Usage: screenshots.sh <build dir> [ctest args]
set -euo pipefail
build=$(cd "$1" && pwd); shift
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export ZENTA_BUILD_DIR=$build
source "$root/scripts/xvfb.sh"
xvfb_start 1
trap xvfb_stop EXIT
mkdir -p "$build/screenshots"
cd "$build"
# Wine sees the Unix file system as drive Z:.
ZENTA_SCREENSHOT_DIR="Z:$build/screenshots" ctest -L display "$@"  # one pool display: one test at a time
echo "screenshots in $build/screenshots"
