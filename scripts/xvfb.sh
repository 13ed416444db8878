# Sourced: the X displays of a test run.
#
#   xvfb_start [count]  starts a background display for the tests that show no windows (DISPLAY,
#                       unless one is set already) and a pool of <count> displays (default 4) for
#                       the tests that operate windows; writes the pool into the build's ctest
#                       resource file (<build>/test-displays.json), so that ctest hands each display
#                       test a display of its own. Exports ZENTA_TEST_DISPLAYS ("<slot>_<number> ...").
#   xvfb_stop           ends them and empties the resource file again.
#   take_test_display   (in a test) sets DISPLAY and ZENTA_DISPLAY_SLOT to the display ctest gave
#                       the test; a test run by hand outside ctest keeps the caller's DISPLAY.
#
# Xvfb picks a free display number itself (-displayfd), so parallel runs never collide.
_xvfb_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ZENTA_XVFB_PIDS=${ZENTA_XVFB_PIDS:-}

_xvfb_one() { # _xvfb_one: starts an Xvfb and prints its display number
  local fifo n
  fifo=$(mktemp -u /tmp/zenta-xvfb.XXXXXX)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  ZENTA_XVFB_PIDS="$ZENTA_XVFB_PIDS $!"
  n=$(timeout 20 head -n1 "$fifo" || true)
  rm -f "$fifo"
  if [ -z "$n" ]; then echo "could not start Xvfb" >&2; return 1; fi
  echo "$n"
}

_xvfb_spec_file() { echo "${ZENTA_BUILD_DIR:-$_xvfb_root/build}/test-displays.json"; }

# The ctest resource file listing the pool's displays (resource type "displays", id <slot>_<number>).
_xvfb_write_spec() { # _xvfb_write_spec <ids...>
  local pool ids="" id
  pool=$(_xvfb_spec_file)
  for id in "$@"; do ids="$ids${ids:+,}{\"id\":\"$id\"}"; done
  mkdir -p "$(dirname "$pool")"
  echo "{\"version\":{\"major\":1,\"minor\":0},\"local\":[{\"displays\":[$ids]}]}" >"$pool.tmp"
  mv "$pool.tmp" "$pool"
}

xvfb_start() {
  local count=${1:-4} n slot ids=()
  if [ -n "${ZENTA_TEST_DISPLAYS:-}" ]; then return 0; fi
  if [ -z "${DISPLAY:-}" ]; then
    _xvfb_one >/tmp/zenta-xvfb-$$.n || return 1
    n=$(cat /tmp/zenta-xvfb-$$.n)
    export DISPLAY=":$n"
  fi
  for ((slot = 0; slot < count; slot++)); do
    _xvfb_one >/tmp/zenta-xvfb-$$.n || return 1
    ids+=("${slot}_$(cat /tmp/zenta-xvfb-$$.n)")
  done
  rm -f /tmp/zenta-xvfb-$$.n
  export ZENTA_TEST_DISPLAYS="${ids[*]}"
  _xvfb_write_spec "${ids[@]}"
}

xvfb_stop() {
  local pid
  if [ -n "${ZENTA_TEST_DISPLAYS:-}" ]; then _xvfb_write_spec; fi
  for pid in $ZENTA_XVFB_PIDS; do kill "$pid" 2>/dev/null || true; done
  ZENTA_XVFB_PIDS=""
  unset ZENTA_TEST_DISPLAYS
}

_xvfb_alive() { xdpyinfo -display ":$1" >/dev/null 2>&1; }

take_test_display() {
  local id
  if [ -n "${CTEST_RESOURCE_GROUP_0_DISPLAYS:-}" ]; then
    id=${CTEST_RESOURCE_GROUP_0_DISPLAYS#id:}
    id=${id%%,*}
  elif [ -n "${DISPLAY:-}" ] && [ -z "${ZENTA_TEST_DISPLAYS:-}" ]; then
    id="0_${DISPLAY#:}"  # run by hand, outside ctest: the display of the caller
  else
    echo "this test needs a display of the test pool: run it through ctest after" \
         "scripts/test.sh or 'source scripts/xvfb.sh; xvfb_start' started the pool" >&2
    return 1
  fi
  if ! _xvfb_alive "${id#*_}"; then
    echo "display :${id#*_} of the test pool is not running (stale $(_xvfb_spec_file)?):" \
         "start the pool with scripts/test.sh or xvfb_start" >&2
    return 1
  fi
  export DISPLAY=":${id#*_}" ZENTA_DISPLAY_SLOT=${id%%_*}
}
