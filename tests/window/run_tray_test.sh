#!/usr/bin/env bash
# Hiding window "main" and bringing it back, under a virtual X server with a stand-in
# window manager (iconify_wm) that keeps ICCCM's states, with temporary data folders:
#  1. no tray (no StatusNotifier watcher, no X11 tray): "Minimize to tray" in the close
#     dialog minimizes the window to the taskbar instead of withdrawing it; activating it
#     brings it back and the page answers;
#  2. an X11 tray of the test's own (x_tray) started after the application: the
#     indicator's stand-in status icon docks in it and counts as a tray, so "Minimize to
#     tray" now hides the window; a right click on the icon leaves it hidden, a left click
#     brings it back;
#  3. a StatusNotifier watcher of the test's own (tray_watcher) on the test's session bus,
#     at first with no host: the icon registers with the menu "Zorv", "Minimize", "Quit",
#     but nothing shows it, so "Minimize" minimizes the window to the taskbar; the page
#     switches to German and the menu follows ("Minimieren", "Beenden"). Then a stand-in
#     host registers: "Minimieren" hides the window; a host's click that names no button
#     (the menu opens) brings it back; a host that names the buttons: its right click leaves
#     the hidden window hidden, its left click brings it back; when the host goes away while
#     the window is hidden, the window comes back minimized; a host that registers again
#     is new, so its click that names no button brings the window back; when the watcher
#     goes away while the window is hidden, the window comes back minimized; "Beenden" ends
#     the process with status 0.
# Both starts run zorv_window_probe with tray_probe.js, which answers the close dialog and
# reports what the page sees.
#
# usage: run_tray_test.sh <zorv_window_probe> <output folder> <close_window> <tray_watcher> <iconify_wm>
#                         [<x_tray>, by default beside iconify_wm]
set -u

usage="usage: run_tray_test.sh <zorv_window_probe> <output folder> <close_window> <tray_watcher> <iconify_wm> [<x_tray>]"
probe_exe=${1:-} out=${2:-} closer=${3:-} watcher=${4:-} wm=${5:-}
x_tray=${6:-$(dirname "$wm")/x_tray}
load_timeout=60
step_timeout=60   # a ceiling for each step on a loaded machine, not a wait
min_colours=16   # a blank or single-colour screen has one or two

source "$(dirname "$0")/x_session.sh"
begin_test $# 5 "$out" Xvfb import convert dbus-daemon xdotool xprop xwininfo -- \
  "$probe_exe" "$closer" "$watcher" "$wm" "$x_tray"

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

start_x_session

history="$APPDATA/SlayTheSpire2/steam/76561198000000001/profile1/saves/history"
mkdir -p "$history"
cp "$(dirname "$0")/../fixtures/runfile/"*.run "$history/"

start_helper "$out/wm.log" "$wm"
wait_for "the stand-in window manager did not start" grep -qx ready "$out/wm.log"

probe_line="CONSOLE LOG zorv-probe: "
loaded_line="[zorv] Frontend loaded: zorv://localhost/"
in_log() { grep -qF -- "$1" "$log"; }
count_in_log() { grep -cF -- "$1" "$log"; }
# The window's ICCCM state as the window manager keeps it: Normal, Iconic, or none.
wm_state() { xprop -id "$window_id" WM_STATE 2>/dev/null | sed -n 's/^[[:space:]]*window state: //p'; }
state_is() { [ "$(wm_state)" = "$1" ]; }
viewable() { xwininfo -id "$window_id" 2>/dev/null | grep -q "Map State: IsViewable"; }
hidden() { ! viewable && [ -z "$(wm_state)" ]; }
# A click that must leave the hidden window as it is, given as a command that returns once
# the application has handled it: then a mark through the window manager, which has seen
# every map request the application made before. No "mapped" line of the window may come
# between the click and the mark.
marks=0
leaves_hidden() {
  local what=$1 before
  shift
  hidden || fail "$what: the window was not hidden to begin with"
  before=$(wc -l <"$out/wm.log")
  "$@" || fail "$what: the click could not be made"
  marks=$((marks + 1))
  "$wm" mark "$marks" || fail "$what: no mark to the window manager"
  wait_for "$what: the window manager did not see the mark" grep -qx "mark $marks" "$out/wm.log"
  tail -n "+$((before + 1))" "$out/wm.log" | sed "/^mark $marks\$/q" | grep -q "^mapped.* $(printf '0x%x' "$window_id")\$" &&
    fail "$what: the window was shown"
  hidden || fail "$what: the window did not stay hidden (state \"$(wm_state)\")"
}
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

# 2. An X11 tray that starts after the application: the indicator's stand-in icon docks in
#    it and is the way back.
start_helper "$out/x-tray.log" "$x_tray"
wait_for "late tray: the X11 tray did not start" grep -qx "tray ready" "$out/x-tray.log"
wait_for "late tray: no icon docked in the tray that started late" grep -q "^docked " "$out/x-tray.log"
read -r _ _ icon_x icon_y <<<"$(grep -m 1 "^docked " "$out/x-tray.log")"
wait_for "late tray: the docked icon was not taken for a tray" in_log "[zorv] The tray icon is on screen"
"$closer" close "$app_pid" || fail "late tray: could not send the close request"
answered_twice() { [ "$(count_in_log "${probe_line}chose minimize")" -ge 2 ]; }
wait_for "late tray: the page did not answer the close dialog" answered_twice
wait_for "late tray: \"Minimize to tray\" did not hide the window (state \"$(wm_state)\")" hidden
# The icon's menu (the library's) opens on both buttons: windows of the application on
# screen beside the icon.
app_windows() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l; }
without_menu=$(app_windows)
menu_open() { [ "$(app_windows)" -gt "$without_menu" ]; }
menu_closed() { [ "$(app_windows)" -eq "$without_menu" ]; }
right_click_icon() {
  xdotool mousemove "$icon_x" "$icon_y" click 3 || return 1
  wait_for "late tray: the icon's menu did not open on a right click" menu_open
}
leaves_hidden "late tray: a right click on the icon" right_click_icon
xdotool key Escape
wait_for "late tray: the icon's menu did not close" menu_closed
answers=$(count_in_log "${probe_line}answered ")
xdotool mousemove "$icon_x" "$icon_y" click 1 || fail "late tray: xdotool could not click the icon"
expect_back "late tray: a left click on the icon" "$answers" late-tray-back
echo "late tray: the icon docked in a tray started later; \"Minimize to tray\" hid the window, a right click left it hidden, a left click brought it back"
kill -TERM "$app_pid"
wait_exit || fail "late tray: the application did not end after SIGTERM"
[ "$app_status" -eq 0 ] || fail "late tray: the application ended with status $app_status, expected 0"

# 3. A StatusNotifier watcher, whose host (the panel that draws the icons) comes and goes:
#    the tray icon, its menu in two languages, the way back.
item_file="$scratch/tray-item"
start_helper "$out/tray-watcher.log" "$watcher" serve "$item_file"
watcher_pid=$helper_pid
wait_for "the tray watcher did not take its name" grep -qx watching "$out/tray-watcher.log"
start_app tray de
wait_for "tray: the icon did not register with the watcher" test -s "$item_file"
menu_is() { [ "$("$watcher" menu "$item_file" 2>>"$out/tray-watcher.log")" = "$1" ]; }
english=$'item 0 Zorv\nseparator\nitem 1 Minimize\nseparator\nitem 1 Quit'
german=$'item 0 Zorv\nseparator\nitem 1 Minimieren\nseparator\nitem 1 Beenden'
wait_for "tray: the menu is not \"$english\" but \"$("$watcher" menu "$item_file" 2>&1)\"" menu_is "$english"

# No host yet: the watcher lists the icon, but nothing shows it.
"$watcher" choose "$item_file" Minimize || fail "no host: could not choose \"Minimize\""
wait_for "no host: \"Minimize\" did not minimize the window to the taskbar (state \"$(wm_state)\"; withdrawn means no way back)" \
  state_is Iconic
in_log "[zorv] No tray icon to bring the window back" || fail "no host: no diagnostic line for the minimized window"
in_log "[zorv] The tray icon is on screen" && fail "no host: an icon no host shows was taken for one on screen"
answers=$(count_in_log "${probe_line}answered ")
xdotool windowactivate "$window_id" || fail "no host: xdotool could not activate the window"
expect_back "no host" "$answers" tray-no-host-back
echo "tray: a watcher without a host: the icon registered with its English menu; \"Minimize\" minimized the window to the taskbar"

wait_for "tray: the page did not switch to German" in_log "${probe_line}language de"
wait_for "tray: the menu did not follow the language: \"$("$watcher" menu "$item_file" 2>&1)\"" menu_is "$german"
echo "tray: the menu followed the page to German"

# A stand-in host registers with the watcher; the application then counts its icon as on
# screen for the <n>th time.
on_screen_times() { [ "$(count_in_log "[zorv] The tray icon is on screen")" -ge "$1" ]; }
start_tray_host() {
  local what=$1 times=$2
  start_helper "$out/tray-host.log" "$watcher" host
  host_pid=$helper_pid
  wait_for "$what: the stand-in host did not register" grep -qx hosting "$out/tray-host.log"
  wait_for "$what: the icon was not taken for on screen once the host came" on_screen_times "$times"
}
start_tray_host host 1
"$watcher" choose "$item_file" Minimieren || fail "tray: could not choose \"Minimieren\""
wait_for "tray: \"Minimieren\" did not hide the window (state \"$(wm_state)\")" hidden
answers=$(count_in_log "${probe_line}answered ")
"$watcher" open "$item_file" || fail "tray: could not click the icon"
expect_back "tray: a click on the icon" "$answers" tray-back
echo "tray: a host came; \"Minimieren\" hid the window, a click that names no button brought it back"

"$watcher" choose "$item_file" Minimieren || fail "tray: could not choose \"Minimieren\""
wait_for "tray: \"Minimieren\" did not hide the window" hidden
# The call returns once the application has handled the click; reading the menu after it
# takes one more turn of its loop, which sends on whatever the click asked of the window.
host_right_click() { "$watcher" right "$item_file" && "$watcher" menu "$item_file" >/dev/null; }
leaves_hidden "tray: a host's right click" host_right_click
answers=$(count_in_log "${probe_line}answered ")
"$watcher" left "$item_file" || fail "tray: could not left-click the icon"
expect_back "tray: a host's left click" "$answers" tray-left-back
echo "tray: a host naming the buttons: its right click left the window hidden, its left click brought it back"

# The host goes while the window is hidden (a desktop shell restarting), then comes back.
"$watcher" choose "$item_file" Minimieren || fail "tray: could not choose \"Minimieren\" again"
wait_for "tray: \"Minimieren\" did not hide the window again" hidden
stop_helper "$host_pid"
wait_for "host gone: the hidden window did not come back minimized (state \"$(wm_state)\")" state_is Iconic
in_log "[zorv] The tray icon is gone: window \"main\" returns minimized to the taskbar" ||
  fail "host gone: no diagnostic line for the window brought back"
answers=$(count_in_log "${probe_line}answered ")
xdotool windowactivate "$window_id" || fail "host gone: xdotool could not activate the window"
expect_back "host gone" "$answers" tray-host-gone-back
start_tray_host "host back" 2
# The host before named its buttons; this one is taken as new, so its menu opening counts
# as a left click again.
"$watcher" choose "$item_file" Minimieren || fail "host back: could not choose \"Minimieren\""
wait_for "host back: \"Minimieren\" did not hide the window" hidden
answers=$(count_in_log "${probe_line}answered ")
"$watcher" open "$item_file" || fail "host back: could not click the icon"
expect_back "host back: a click that names no button" "$answers" tray-host-back
echo "tray: with the host gone the hidden window came back minimized; a new host's click that names no button brought it back"

"$watcher" choose "$item_file" Minimieren || fail "tray: could not choose \"Minimieren\" once more"
wait_for "tray: \"Minimieren\" did not hide the window once more" hidden
stop_helper "$watcher_pid"
wait_for "tray: with the watcher gone, the hidden window did not come back minimized (state \"$(wm_state)\")" \
  state_is Iconic
[ "$(count_in_log "[zorv] The tray icon is gone: window \"main\" returns minimized to the taskbar")" -ge 2 ] ||
  fail "tray: no diagnostic line for the window brought back"
echo "tray: with the watcher gone the hidden window came back minimized"

"$watcher" choose "$item_file" Beenden || fail "tray: could not choose \"Beenden\""
wait_exit || fail "tray: the application did not end after \"Beenden\""
[ "$app_status" -eq 0 ] || fail "tray: \"Beenden\" ended the application with status $app_status, expected 0"
echo "tray: \"Beenden\" ended the application with status 0"

echo "1 passed, 0 failed"
exit 0
