# Test support (sourced): a private Xvfb on a free display number, stopped by the caller's trap.
#   start_xvfb <log file>   sets DISPLAY and XVFB_PID; returns non-zero if the server never answers
start_xvfb() {
  local n=90 try
  # A number free when looked at can still be taken by another session's server first; ours then
  # exits at once, and the next free number is tried.
  for try in 1 2 3 4 5; do
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    # -noreset: by default the server resets when its last client leaves, and a client that
    # connects during the reset is refused; tests end one client and start the next at once.
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >"$1" 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    # Up once it answers a request, not merely once its socket exists; and it must be ours that
    # answers, not a server of an earlier test still shutting down on the same number.
    for _ in $(seq 200); do
      sleep 0.05
      kill -0 "$XVFB_PID" 2>/dev/null || break
      xdotool getdisplaygeometry >/dev/null 2>&1 && kill -0 "$XVFB_PID" 2>/dev/null && return 0
    done
    kill -0 "$XVFB_PID" 2>/dev/null && return 1  # running but never answering
    n=$((n + 1))
  done
  return 1
}

# wait_window <title pattern>   prints the id of the first window whose title matches, waiting up
#                               to 10 s; prints nothing if none appears
wait_window() {
  local wid=""
  for _ in $(seq 200); do
    wid=$(xdotool search --name "$1" 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    sleep 0.05
  done
  echo "$wid"
}
