# Sourced: the Wine prefixes and sessions of a build tree (scripts/wine-run.sh, scripts/wine-sessions.sh).
#
#   <clean>                     the clean prefix, made once with wineboot and never run in directly
#   <clean>-shared              the shared session of the tests without windows
#   <clean>-shared-display<k>   the shared session of the tests on pool display <k>: a session's
#                               desktop belongs to the X display it was started on
#
# A Wine session's background services inherit the output and the open descriptors of the process
# that starts them, so a runner reading our output through a pipe could wait for them forever,
# and a lock held on a descriptor would be held for the server's life. Sessions are therefore
# started with their output in <prefix>/session.log and without descriptors 7 to 9 (locks, the
# start signal of scripts/wine-run.sh).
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
    /d 'WenQuanYi Micro Hei' /f >>"$1/session.log" 2>&1 </dev/null 7>&- 8>&- 9>&- || true
  # A crashing test must end with a backtrace on stderr, not wait forever behind a crash dialog.
  WINEPREFIX=$1 wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD \
    /d 0 /f >>"$1/session.log" 2>&1 </dev/null 7>&- 8>&- 9>&- || true
  touch "$1/.zenta-settings-2"
}

make_clean_prefix() { # make_clean_prefix <clean>: fails with the reason when wineboot did not make it
  local clean=$1
  if [ ! -f "$clean/.zenta-ready" ]; then
    rm -rf "$clean"
    WINEPREFIX=$clean wineboot -i >"$clean.log" 2>&1 </dev/null 7>&- 8>&- 9>&- || true
    WINEPREFIX=$clean wineserver -w 7>&- 8>&- 9>&-
    if [ ! -f "$clean/system.reg" ] || [ ! -d "$clean/drive_c/windows/system32" ]; then
      echo "could not make the clean Wine prefix $clean (wineboot -i); its log $clean.log ends:" >&2
      tail -20 "$clean.log" >&2
      return 1
    fi
    touch "$clean/.zenta-ready"
  fi
  if [ ! -f "$clean/.zenta-settings-2" ]; then
    add_cjk_font "$clean"
    WINEPREFIX=$clean wineserver -w 7>&- 8>&- 9>&-
  fi
}

copy_prefix() { # copy_prefix <clean> <dest>: a whole copy or none (made beside, then renamed)
  rm -rf "$2" "$2.copy"
  cp -a "$1" "$2.copy"
  rm -f "$2.copy/.zenta-ready"
  mv "$2.copy" "$2"
}

start_session() { # start_session <prefix> [persistence in s]: wineserver and the session services
  local p=$1
  WINEPREFIX=$p wineserver "-p${2:-15}" >>"$p/session.log" 2>&1 </dev/null 7>&- 8>&- 9>&- || true  # fails when already running
  WINEPREFIX=$p wine cmd /c exit >>"$p/session.log" 2>&1 </dev/null 7>&- 8>&- 9>&- || true
}

shared_prefix() { # shared_prefix <clean> [display slot]: the shared session's prefix
  if [ -n "${2:-}" ]; then echo "$1-shared-display$2"; else echo "$1-shared"; fi
}

shared_ready() { # shared_ready <clean> <prefix> [persistence]: copies the clean prefix once, starts the session
  [ -d "$2" ] || copy_prefix "$1" "$2"
  start_session "$2" "${3:-15}"
  [ -f "$2/.zenta-settings-2" ] || add_cjk_font "$2"  # a session made before the font setting
}
