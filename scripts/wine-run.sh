#!/usr/bin/env bash
# Runs a Windows program under Wine for the build and the tests.
#
#   ZENTA_WINE_PREFIX   the build's clean prefix, made once with wineboot and never run in directly
#   ZENTA_WINE_SESSION  shared  (default) run in <prefix>-shared, one long-lived session for all such tests
#                       fresh   run in a private copy of the clean prefix, removed afterwards
#                       keep    like fresh, but the copy is kept; its path is printed to stderr
#   ZENTA_WINE_SETUP    optional command run (with WINEPREFIX set) before the program, e.g. a fixture
#
# A Wine session's background services inherit the output of the process that starts them, so a
# runner that reads our output through a pipe could wait for them forever. The session is therefore
# started first with its output sent to a log file, and kept alive while the program runs.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
clean=${ZENTA_WINE_PREFIX:-${here}/../build/wineprefix}
session=${ZENTA_WINE_SESSION:-shared}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEARCH=win32
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

with_lock() { # with_lock <lockfile> <command...>
  local lock=$1; shift
  mkdir -p "$(dirname "$lock")"
  ( flock 9; "$@" ) 9>"$lock"
}

# Chinese dialog texts need a CJK font under every UI language. Wine's UI fonts link to SimSun,
# which Wine lacks; WenQuanYi Micro Hei (fonts-wqy-microhei) stands in for it.
add_cjk_font() { # add_cjk_font <prefix>
  WINEPREFIX=$1 wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v SimSun /t REG_SZ \
    /d 'WenQuanYi Micro Hei' /f >>"$1/session.log" 2>&1 </dev/null 9>&- || true
  # A crashing test must end with a backtrace on stderr, not wait forever behind a crash dialog.
  WINEPREFIX=$1 wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD \
    /d 0 /f >>"$1/session.log" 2>&1 </dev/null 9>&- || true
  touch "$1/.zenta-settings-2"
}

make_clean_prefix() {
  if [ ! -f "$clean/.zenta-ready" ]; then
    rm -rf "$clean"
    WINEPREFIX=$clean wineboot -i >"$clean.log" 2>&1 </dev/null 9>&- || true
    WINEPREFIX=$clean wineserver -w 9>&-
    touch "$clean/.zenta-ready"
  fi
  if [ ! -f "$clean/.zenta-settings-2" ]; then
    add_cjk_font "$clean"
    WINEPREFIX=$clean wineserver -w 9>&-
  fi
}

copy_prefix() { # copy_prefix <dest>
  rm -rf "$1"
  cp -a "$clean" "$1"
  rm -f "$1/.zenta-ready"
}

start_session() { # starts wineserver and the session services with their output in a log
  local p=$1
  # The lock's descriptor (9) must not leak into the long-lived session processes.
  WINEPREFIX=$p wineserver -p15 >>"$p/session.log" 2>&1 </dev/null 9>&- || true  # fails when already running
  WINEPREFIX=$p wine cmd /c exit >>"$p/session.log" 2>&1 </dev/null 9>&- || true
}

with_lock "$clean.lock" make_clean_prefix

case "$session" in
  shared)
    prefix="$clean-shared"
    shared_ready() {
      [ -d "$prefix" ] || copy_prefix "$prefix"
      start_session "$prefix"
      [ -f "$prefix/.zenta-settings-2" ] || add_cjk_font "$prefix"  # a session made before the font setting
    }
    with_lock "$clean.lock" shared_ready
    ;;
  fresh|keep)
    prefix=$(mktemp -d "${clean}-fresh.XXXXXX")
    copy_prefix "$prefix"
    start_session "$prefix"
    if [ "$session" = fresh ]; then
      trap 'WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true; rm -rf "$prefix"' EXIT
    else
      echo "wine prefix kept: $prefix" >&2
      trap 'WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true' EXIT
    fi
    ;;
  *) echo "unknown ZENTA_WINE_SESSION=$session" >&2; exit 2 ;;
esac
export WINEPREFIX=$prefix
if [ -n "${ZENTA_WINE_SETUP:-}" ]; then
  bash -c "$ZENTA_WINE_SETUP" >>"$prefix/session.log" 2>&1 </dev/null
fi
set +e
wine "$@"
rc=$?
exit $rc
