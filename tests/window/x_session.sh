# Shared by the real-window tests (sourced): the command line's checks, a private X server
# and session bus, empty data folders under $scratch, the tests' `fail`, and one clean-up
# at exit. A test sets `usage` and calls begin_test first; while the application runs,
# app_pid holds it (cleared once it has ended and been waited for); the stand-ins it
# starts go through start_helper. A test with more to undo defines extra_cleanup.

# Ends the test before anything ran: why, and the count line the test stage reads.
setup_failed() {
  echo "$*"
  echo "0 passed, 1 failed"
  exit 1
}

# begin_test <given> <wanted> <output folder> <tool>... -- <program>... : the test got
# at least <wanted> arguments, its tools are on the PATH and its programs are executables;
# then the output folder (made absolute in $out), the scratch folder and the clean-up.
begin_test() {
  local given=$1 wanted=$2 folder=$3 item
  shift 3
  [ "$given" -ge "$wanted" ] || setup_failed "$usage"
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    command -v "$1" >/dev/null || setup_failed "missing tool: $1"
    shift
  done
  [ $# -gt 0 ] && shift
  for item in "$@"; do
    [ -x "$item" ] || setup_failed "not an executable: $item"
  done
  mkdir -p "$folder"
  out=$(cd "$folder" && pwd)
  scratch=$(mktemp -d)
  trap end_session EXIT
}

app_pid= helper_pids= xvfb_pid= dbus_pid=

# Starts a stand-in in the background ("$@", output to the file in $1, input the caller's);
# its process id in $helper_pid. Ended at exit, or earlier by stop_helper.
start_helper() {
  local output=$1
  shift
  "$@" 0<&0 >"$output" 2>&1 &
  helper_pid=$!
  helper_pids="$helper_pids $helper_pid"
}

stop_helper() {
  kill "$1" 2>/dev/null
  wait "$1" 2>/dev/null
  helper_pids=$(echo "$helper_pids" | tr ' ' '\n' | grep -vx "$1" | tr '\n' ' ')
}

end_session() {
  declare -F extra_cleanup >/dev/null && extra_cleanup
  [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
  local pid
  for pid in $helper_pids; do kill "$pid" 2>/dev/null; done
  [ -n "$dbus_pid" ] && kill "$dbus_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  [ -n "${scratch:-}" ] && rm -rf "$scratch"
}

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
