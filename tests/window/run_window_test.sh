#!/usr/bin/env bash
# The real window under a virtual X server: start the built executable with temporary data
# folders, wait for the frontend to load, check a screenshot shows a rendered page, ask the
# process to quit and check it ends with status 0.
#
# usage: run_window_test.sh <path to zorv> <folder for the screenshot and logs>
set -u

exe=${1:?usage: run_window_test.sh <zorv executable> <output folder>}
out=${2:?usage: run_window_test.sh <zorv executable> <output folder>}
load_timeout=60
render_timeout=30
exit_timeout=20
min_colours=16   # a blank or single-colour screen has one or two

for tool in Xvfb import convert dbus-daemon; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool"; echo "0 passed, 1 failed"; exit 1; }
done
[ -x "$exe" ] || { echo "not an executable: $exe"; echo "0 passed, 1 failed"; exit 1; }
exe=$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")
mkdir -p "$out"
out=$(cd "$out" && pwd)

scratch=$(mktemp -d)
xvfb_pid= dbus_pid= app_pid=

cleanup() {
  [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
  [ -n "$dbus_pid" ] && kill "$dbus_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  if [ -s "$out/zorv.stderr" ]; then
    echo "--- last lines of the application's standard error:"
    tail -n 20 "$out/zorv.stderr"
  fi
  echo "0 passed, 1 failed"
  exit 1
}

# A display number nobody uses.
display=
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
bus_info=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1) || fail "dbus-daemon did not start"
export DBUS_SESSION_BUS_ADDRESS=$(echo "$bus_info" | sed -n 1p)
dbus_pid=$(echo "$bus_info" | sed -n 2p)

mkdir -p "$scratch/appdata" "$scratch/localappdata" "$scratch/home"
export APPDATA="$scratch/appdata" LOCALAPPDATA="$scratch/localappdata" HOME="$scratch/home"
# No accessibility bus: nothing listens to it here.
export XDG_RUNTIME_DIR="$scratch/runtime" NO_AT_BRIDGE=1

"$exe" >"$out/zorv.stdout" 2>"$out/zorv.stderr" &
app_pid=$!

loaded_line="[zorv] Frontend loaded: zorv://localhost/"
for _ in $(seq 1 $((load_timeout * 10))); do
  grep -qxF "$loaded_line" "$out/zorv.stderr" && break
  kill -0 "$app_pid" 2>/dev/null || { wait "$app_pid"; app_status=$?; app_pid=; fail "the application ended with status $app_status before the frontend loaded"; }
  sleep 0.1
done
grep -qxF "$loaded_line" "$out/zorv.stderr" || fail "no \"$loaded_line\" within ${load_timeout}s"

# The load event comes before the first paint: wait until the screen shows a page.
shot="$out/window.png"
colours=0
for _ in $(seq 1 "$render_timeout"); do
  if import -window root "$shot" 2>>"$out/import.log"; then
    colours=$(convert "$shot" -format %k info: 2>/dev/null || echo 0)
    [ "$colours" -gt "$min_colours" ] && break
  fi
  sleep 1
done
[ "$colours" -gt "$min_colours" ] || fail "the screen stayed blank ($colours colours in $shot)"
echo "screenshot: $shot ($colours colours)"

kill -TERM "$app_pid"
for _ in $(seq 1 $((exit_timeout * 10))); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the application did not end within ${exit_timeout}s of SIGTERM"
wait "$app_pid"
app_status=$?
app_pid=
[ "$app_status" -eq 0 ] || fail "the application ended with status $app_status after SIGTERM, expected 0"

echo "1 passed, 0 failed"
exit 0
