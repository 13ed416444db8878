# Sourced: xvfb_start gives the tests an X display when none is set; xvfb_stop ends it again.
xvfb_start() {
  if [ -n "${DISPLAY:-}" ]; then return 0; fi
  local n
  for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    ZENTA_XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && return 0; sleep 0.1; done
  done
  echo "could not start Xvfb" >&2; return 1
}
xvfb_stop() {
  if [ -n "${ZENTA_XVFB_PID:-}" ]; then kill "$ZENTA_XVFB_PID" 2>/dev/null || true; fi
}
