#!/usr/bin/env bash
# The Wine sessions of a test run, made before the first test and ended after the last one (the
# ctest fixture "wine" runs this), so that no test's time-out counts their making.
#
#   wine-sessions.sh start   makes the clean prefix (ZENTA_WINE_PREFIX) when missing, and starts the
#                            shared session of the tests without windows (on DISPLAY) and one shared
#                            session on every display of the test pool (ZENTA_TEST_DISPLAYS, see
#                            scripts/xvfb.sh): a session's desktop belongs to the display it started on
#   wine-sessions.sh stop    ends them; the pool displays' sessions are removed (they are remade on
#                            the next run's displays)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine-prefix.sh"
clean=${ZENTA_WINE_PREFIX:?ZENTA_WINE_PREFIX must name the clean Wine prefix of the build}

# The sessions live through gaps between the tests; should the stop never come (an interrupted
# run), they end on their own this long after their last program.
persist=600

end_session() { WINEPREFIX=$1 timeout 30 wineserver -k >/dev/null 2>&1 || true; }

display_sessions() { # the prefixes of the display sessions
  local d
  for d in "$clean"-shared-display*/; do
    d=${d%/}
    case "$d" in *.copy|*"*") ;; *) echo "$d" ;; esac
  done
}

start_display_session() { # start_display_session <slot>_<display number> (in a subshell of its own)
  local id=$1 prefix
  export DISPLAY=":${id#*_}"
  prefix=$(shared_prefix "$clean" "${id%%_*}")
  end_session "$prefix"
  rm -rf "$prefix"
  with_lock "$prefix.lock" shared_ready "$clean" "$prefix" "$persist"
  [ -f "$prefix/system.reg" ] || { echo "could not start the session $prefix" >&2; return 1; }
}

remove_display_sessions() { # ends and removes them, side by side
  local prefix
  for prefix in $(display_sessions); do
    (end_session "$prefix"; rm -rf "$prefix" "$prefix.lock") &
  done
  wait
}

case "${1:-}" in
  start)
    start=$SECONDS
    with_lock "$clean.lock" make_clean_prefix "$clean"
    remove_display_sessions
    shared=$(shared_prefix "$clean")
    end_session "$shared"  # it may still belong to the display of an earlier run
    with_lock "$shared.lock" shared_ready "$clean" "$shared" "$persist"
    pids=()
    for id in ${ZENTA_TEST_DISPLAYS:-}; do
      start_display_session "$id" &
      pids+=($!)
    done
    failed=0
    for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
    echo "Wine sessions ready in $((SECONDS - start)) s: $shared and $(display_sessions | wc -l) display sessions"
    exit $failed
    ;;
  stop)
    end_session "$(shared_prefix "$clean")" &
    remove_display_sessions
    wait
    ;;
  *) echo "usage: wine-sessions.sh start|stop" >&2; exit 2 ;;
esac
