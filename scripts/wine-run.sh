#!/usr/bin/env bash
# Runs a Windows program under Wine for the build and the tests.
#
#   ZENTA_WINE_PREFIX   the build's clean prefix, made once with wineboot and never run in directly
#   ZENTA_WINE_SESSION  shared  (default) run in the long-lived shared session (one per display,
#                               see scripts/wine-prefix.sh)
#                       fresh   run in a private copy of the clean prefix, removed afterwards
#                       keep    like fresh, but the copy is kept; its path is printed to stderr
#   ZENTA_WINE_DISPLAY  pool: the program operates windows and runs on the display ctest gave the
#                       test (scripts/xvfb.sh, take_test_display); no other test uses it meanwhile
#   ZENTA_PRIVATE_DIR   run the program from this directory, made afresh with links to everything
#                       beside the program: files it keeps beside itself are its own
#   ZENTA_WINE_SETUP    optional command run (with WINEPREFIX set) before the program, e.g. a fixture
#   ZENTA_WINE_START_FD a descriptor that gets one line when the program itself starts (after the
#                       waits for locks and sessions), for drivers whose time-outs count from there
#
# The clean prefix and the shared sessions are normally made before the tests by the ctest
# fixture (scripts/wine-sessions.sh); made here only when missing.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine-prefix.sh"
clean=${ZENTA_WINE_PREFIX:-${here}/../build/wineprefix}
session=${ZENTA_WINE_SESSION:-shared}

if [ -n "${ZENTA_WINE_START_FD:-}" ] && [ "$ZENTA_WINE_START_FD" != 7 ]; then
  # On descriptor 7, which no session process inherits (see wine-prefix.sh).
  eval "exec 7>&$ZENTA_WINE_START_FD $ZENTA_WINE_START_FD>&-"
fi

slot=""
if [ "${ZENTA_WINE_DISPLAY:-}" = pool ]; then
  source "$here/xvfb.sh"
  take_test_display || exit 1
  slot=$ZENTA_DISPLAY_SLOT
fi

if [ -n "${ZENTA_PRIVATE_DIR:-}" ]; then
  source "$here/private-dir.sh"
  program=$(private_program_dir "$1" "$ZENTA_PRIVATE_DIR")
  shift
  set -- "$program" "$@"
fi

if [ ! -f "$clean/.zenta-ready" ] || [ ! -f "$clean/.zenta-settings-2" ]; then
  with_lock "$clean.lock" make_clean_prefix "$clean" || exit 1
fi

case "$session" in
  shared)
    prefix=$(shared_prefix "$clean" "$slot")
    with_lock "$prefix.lock" shared_ready "$clean" "$prefix"
    ;;
  fresh|keep)
    prefix=$(mktemp -d "${clean}-fresh.XXXXXX")
    if [ "$session" = fresh ]; then
      trap 'WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true; rm -rf "$prefix" "$prefix.copy"' EXIT
    else
      echo "wine prefix kept: $prefix" >&2
      trap 'WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true' EXIT
    fi
    copy_prefix "$clean" "$prefix"
    start_session "$prefix"
    ;;
  *) echo "unknown ZENTA_WINE_SESSION=$session" >&2; exit 2 ;;
esac
export WINEPREFIX=$prefix
if [ -n "${ZENTA_WINE_SETUP:-}" ]; then
  bash -c "$ZENTA_WINE_SETUP" >>"$prefix/session.log" 2>&1 </dev/null 7>&-
fi
if [ -n "${ZENTA_WINE_START_FD:-}" ]; then
  echo started >&7 || true
  exec 7>&-
fi
set +e
wine "$@"
rc=$?
exit $rc
