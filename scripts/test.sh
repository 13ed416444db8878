#!/usr/bin/env bash
# Runs every test: sets up and builds what is missing, then runs ctest under Wine with Xvfb.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZENTA_BUILD_DIR:-$root/build}
ZENTA_SKIP_DEMO=1 bash "$root/scripts/setup.sh"
source "$root/scripts/xvfb.sh"
xvfb_start
trap xvfb_stop EXIT
cd "$build"
ctest --output-on-failure -j"${ZENTA_TEST_JOBS:-$(nproc)}" "$@"
