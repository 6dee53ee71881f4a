# Shared by the real-window tests (sourced): a private X server and session bus, and
# empty data folders under $scratch, and the tests' `fail`. Expects $out and $scratch
# (and $log, the application's standard error, once it runs); sets xvfb_pid and dbus_pid
# for the caller's clean-up.

# Ends the test: what failed, the screen, the last lines of the application's and the
# window manager's logs, and the count line the test stage reads.
fail() {
  echo "FAILED: $*"
  [ -n "${DISPLAY:-}" ] && import -window root "$out/failure.png" 2>/dev/null && echo "screen at the failure: $out/failure.png"
  if [ -n "${log:-}" ] && [ -s "$log" ]; then
    echo "--- last lines of the application's standard error ($log):"
    tail -n 20 "$log"
  fi
  [ -s "$out/wm.log" ] && { echo "--- window manager:"; tail -n 10 "$out/wm.log"; }
  echo "0 passed, 1 failed"
  exit 1
}

start_x_session() {
  local n display=
  for n in $(seq 90 190); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
  done
  [ -n "$display" ] || fail "no free X display number"

  Xvfb ":$display" -screen 0 1600x1200x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start (see $out/xvfb.log)"
    sleep 0.1
  done
  [ -e "/tmp/.X11-unix/X$display" ] || fail "Xvfb did not open display :$display"
  export DISPLAY=":$display"

  # A session bus of our own, so nothing reaches the host's bus or auto-launches one.
  mkdir -p "$scratch/runtime" && chmod 700 "$scratch/runtime"
  local bus_info
  bus_info=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1) || fail "dbus-daemon did not start"
  DBUS_SESSION_BUS_ADDRESS=$(echo "$bus_info" | sed -n 1p)
  export DBUS_SESSION_BUS_ADDRESS
  dbus_pid=$(echo "$bus_info" | sed -n 2p)

  mkdir -p "$scratch/appdata" "$scratch/localappdata" "$scratch/home"
  export APPDATA="$scratch/appdata" LOCALAPPDATA="$scratch/localappdata" HOME="$scratch/home"
  # No accessibility bus: nothing listens to it here.
  export XDG_RUNTIME_DIR="$scratch/runtime" NO_AT_BRIDGE=1
}
