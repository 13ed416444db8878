# Sourced: xvfb_start gives the tests an X display when none is set; xvfb_stop ends it again.
# Xvfb picks a free display number itself (-displayfd), so parallel runs never collide.
xvfb_start() {
  if [ -n "${DISPLAY:-}" ]; then return 0; fi
  local fifo n
  fifo=$(mktemp -u /tmp/zenta-xvfb.XXXXXX)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  ZENTA_XVFB_PID=$!
  n=$(timeout 20 head -n1 "$fifo" || true)
  rm -f "$fifo"
  if [ -z "$n" ]; then echo "could not start Xvfb" >&2; return 1; fi
  export DISPLAY=":$n"
}
xvfb_stop() {
  if [ -n "${ZENTA_XVFB_PID:-}" ]; then kill "$ZENTA_XVFB_PID" 2>/dev/null || true; fi
}
