#!/usr/bin/env bash
# Runs every test: sets up and builds what is missing, then runs ctest under Wine with Xvfb.
#   ZENTA_TEST_JOBS      tests run side by side (default: the number of cores)
#   ZENTA_TEST_DISPLAYS_COUNT  X displays for the tests that operate windows (default: as many as jobs)
# Extra arguments go to ctest (e.g. -R plugin).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export ZENTA_BUILD_DIR=${ZENTA_BUILD_DIR:-$root/build}
jobs=${ZENTA_TEST_JOBS:-$(nproc)}
run_start=$SECONDS

ZENTA_SKIP_DEMO=1 bash "$root/scripts/setup.sh"
build_end=$SECONDS

source "$root/scripts/xvfb.sh"
finish() {
  local rc=$?
  # The sessions' desktops belong to the displays: end them first (the fixture's cleanup does so
  # too, unless the run was interrupted).
  ZENTA_WINE_PREFIX="$ZENTA_BUILD_DIR/wineprefix" bash "$root/scripts/wine-sessions.sh" stop >/dev/null 2>&1 || true
  xvfb_stop
  echo "test run took $(duration $((SECONDS - run_start))) (setup and build $(duration $((build_end - run_start))), tests $(duration $((SECONDS - build_end))) with $jobs jobs)"
  exit $rc
}
duration() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }
trap finish EXIT
xvfb_start "${ZENTA_TEST_DISPLAYS_COUNT:-$jobs}"
cd "$ZENTA_BUILD_DIR"
# The build points ctest at the display pool's resource file (CTEST_RESOURCE_SPEC_FILE).
ctest --output-on-failure -j"$jobs" "$@"
