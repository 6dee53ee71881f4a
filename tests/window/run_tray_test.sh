#!/usr/bin/env bash
# Hiding window "main" and bringing it back, under a virtual X server with a stand-in
# window manager (iconify_wm) that keeps ICCCM's states, with temporary data folders:
#  1. no tray (no StatusNotifier watcher, no X11 tray): "Minimize to tray" in the close
#     dialog minimizes the window to the taskbar instead of withdrawing it; activating it
#     brings it back and the page answers;
#  2. a StatusNotifier watcher of the test's own (tray_watcher) on the test's session bus:
#     the icon registers with the menu "Zorv", "Minimize", "Quit"; "Minimize" hides the
#     window; a click on the icon brings it back; the page switches to German and the menu
#     follows ("Minimieren", "Beenden"); when the watcher goes away while the window is
#     hidden, the window comes back minimized; "Beenden" ends the process with status 0.
# Both starts run zorv_window_probe with tray_probe.js, which answers the close dialog and
# reports what the page sees.
#
# usage: run_tray_test.sh <zorv_window_probe> <output folder> <close_window> <tray_watcher> <iconify_wm>
set -u

usage="usage: run_tray_test.sh <zorv_window_probe> <output folder> <close_window> <tray_watcher> <iconify_wm>"
probe_exe=${1:?$usage}
out=${2:?$usage}
closer=${3:?$usage}
watcher=${4:?$usage}
wm=${5:?$usage}
load_timeout=60
step_timeout=60   # a ceiling for each step on a loaded machine, not a wait
min_colours=16   # a blank or single-colour screen has one or two

for tool in Xvfb import convert dbus-daemon xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool"; echo "0 passed, 1 failed"; exit 1; }
done
for program in "$probe_exe" "$closer" "$watcher" "$wm"; do
  [ -x "$program" ] || { echo "not an executable: $program"; echo "0 passed, 1 failed"; exit 1; }
done
mkdir -p "$out"
out=$(cd "$out" && pwd)

scratch=$(mktemp -d)
xvfb_pid= dbus_pid= app_pid= wm_pid= watcher_pid=

cleanup() {
  [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
  [ -n "$watcher_pid" ] && kill "$watcher_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$dbus_pid" ] && kill "$dbus_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# Polls a condition (a command) every 0.1 s for up to $step_timeout seconds.
wait_for() {
  local what=$1
  shift
  for _ in $(seq 1 $((step_timeout * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  fail "$what (not within ${step_timeout}s)"
}

source "$(dirname "$0")/x_session.sh"
start_x_session

history="$APPDATA/SlayTheSpire2/steam/76561198000000001/profile1/saves/history"
mkdir -p "$history"
cp "$(dirname "$0")/../fixtures/runfile/"*.run "$history/"

"$wm" >"$out/wm.log" 2>&1 &
wm_pid=$!
wait_for "the stand-in window manager did not start" grep -qx ready "$out/wm.log"

probe_line="CONSOLE LOG zorv-probe: "
loaded_line="[zorv] Frontend loaded: zorv://localhost/"
in_log() { grep -qF -- "$1" "$log"; }
count_in_log() { grep -cF -- "$1" "$log"; }
# The window's ICCCM state as the window manager keeps it: Normal, Iconic, or none.
wm_state() { xprop -id "$window_id" WM_STATE 2>/dev/null | sed -n 's/^[[:space:]]*window state: //p'; }
state_is() { [ "$(wm_state)" = "$1" ]; }
viewable() { [ "$("$closer" find "$app_pid" 2>/dev/null)" = "$window_id" ]; }
hidden() { ! viewable && [ -z "$(wm_state)" ]; }
answered_since() { [ "$(count_in_log "${probe_line}answered ")" -gt "$1" ]; }
probe_failed() { grep -F "${probe_line}FAIL" "$log" && fail "$1: the page script failed"; }

# Starts the probe with the page's language switch ("" for none) and waits for the frame.
start_app() {
  local run=$1 language=$2
  log="$out/zorv.$run.stderr"
  sed "s#__LANGUAGE__#$language#" "$(dirname "$0")/tray_probe.js" >"$scratch/tray_probe.js"
  ZORV_WINDOW_PROBE="$scratch/tray_probe.js" "$probe_exe" >"$out/zorv.$run.stdout" 2>"$log" &
  app_pid=$!
  for _ in $(seq 1 $((load_timeout * 10))); do
    in_log "${probe_line}ready" && break
    kill -0 "$app_pid" 2>/dev/null || { wait "$app_pid"; local status=$?; app_pid=; fail "$run: the application ended with status $status before its frame showed"; }
    sleep 0.1
  done
  in_log "${probe_line}ready" || fail "$run: the application frame did not show within ${load_timeout}s"
  window_id=$("$closer" find "$app_pid") || fail "$run: no window"
}

# The window is back on screen and its page answers: the page saw itself shown again and
# answered a bridge call (one more answer than before), and the screen is not blank.
expect_back() {
  local what=$1 answers_before=$2
  wait_for "$what: the window did not come back on screen" viewable
  wait_for "$what: the page did not answer after coming back" answered_since "$answers_before"
  local shot="$out/$3.png" colours=0
  for _ in $(seq 1 $((step_timeout * 2))); do
    import -window root "$shot" 2>>"$out/import.log" && colours=$(convert "$shot" -format %k info: 2>/dev/null || echo 0)
    [ "$colours" -gt "$min_colours" ] && break
    sleep 0.5
  done
  [ "$colours" -gt "$min_colours" ] || fail "$what: the screen stayed blank ($colours colours in $shot)"
  probe_failed "$what"
}

wait_exit() {
  for _ in $(seq 1 $((step_timeout * 10))); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && return 1
  wait "$app_pid"
  app_status=$?
  app_pid=
}

# 1. No tray: "Minimize to tray" must leave a way back.
start_app no-tray ""
"$closer" close "$app_pid" || fail "no tray: could not send the close request"
wait_for "no tray: the page did not answer the close dialog" in_log "${probe_line}chose minimize"
wait_for "no tray: the window was not minimized to the taskbar (state \"$(wm_state)\"; withdrawn means no way back)" \
  state_is Iconic
in_log "[zorv] No tray icon to bring the window back: minimizing it to the taskbar instead of hiding it" ||
  fail "no tray: no diagnostic line for the minimized window"
answers=$(count_in_log "${probe_line}answered ")
xdotool windowactivate "$window_id" || fail "no tray: xdotool could not activate the window"
expect_back "no tray" "$answers" no-tray-back
echo "no tray: \"Minimize to tray\" minimized the window to the taskbar; activated, it came back and answered"
kill -TERM "$app_pid"
wait_exit || fail "no tray: the application did not end after SIGTERM"
[ "$app_status" -eq 0 ] || fail "no tray: the application ended with status $app_status, expected 0"

# 2. A StatusNotifier watcher: the tray icon, its menu in two languages, the way back.
item_file="$scratch/tray-item"
"$watcher" serve "$item_file" >"$out/tray-watcher.log" 2>&1 &
watcher_pid=$!
wait_for "the tray watcher did not take its name" grep -qx watching "$out/tray-watcher.log"
start_app tray de
wait_for "tray: the icon did not register with the watcher" test -s "$item_file"
menu_is() { [ "$("$watcher" menu "$item_file" 2>>"$out/tray-watcher.log")" = "$1" ]; }
english=$'item 0 Zorv\nseparator\nitem 1 Minimize\nseparator\nitem 1 Quit'
german=$'item 0 Zorv\nseparator\nitem 1 Minimieren\nseparator\nitem 1 Beenden'
wait_for "tray: the menu is not \"$english\" but \"$("$watcher" menu "$item_file" 2>&1)\"" menu_is "$english"

"$watcher" choose "$item_file" Minimize || fail "tray: could not choose \"Minimize\""
wait_for "tray: \"Minimize\" did not hide the window (state \"$(wm_state)\")" hidden
in_log "[zorv] No tray icon" && fail "tray: the live tray icon was taken for none"
answers=$(count_in_log "${probe_line}answered ")
"$watcher" open "$item_file" || fail "tray: could not click the icon"
expect_back "tray: a click on the icon" "$answers" tray-back
echo "tray: the icon registered with its English menu; \"Minimize\" hid the window, a click brought it back"

wait_for "tray: the page did not switch to German" in_log "${probe_line}language de"
wait_for "tray: the menu did not follow the language: \"$("$watcher" menu "$item_file" 2>&1)\"" menu_is "$german"
"$watcher" choose "$item_file" Minimieren || fail "tray: could not choose \"Minimieren\""
wait_for "tray: \"Minimieren\" did not hide the window" hidden
kill "$watcher_pid"
wait "$watcher_pid" 2>/dev/null
watcher_pid=
wait_for "tray: with the watcher gone, the hidden window did not come back minimized (state \"$(wm_state)\")" \
  state_is Iconic
in_log "[zorv] The tray icon is gone: window \"main\" returns minimized to the taskbar" ||
  fail "tray: no diagnostic line for the window brought back"
echo "tray: the menu followed the page to German; with the watcher gone the hidden window came back minimized"

"$watcher" choose "$item_file" Beenden || fail "tray: could not choose \"Beenden\""
wait_exit || fail "tray: the application did not end after \"Beenden\""
[ "$app_status" -eq 0 ] || fail "tray: \"Beenden\" ended the application with status $app_status, expected 0"
echo "tray: \"Beenden\" ended the application with status 0"

echo "1 passed, 0 failed"
exit 0
