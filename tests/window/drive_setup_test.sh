#!/usr/bin/env bash
# Drives the real window under a virtual X server the way a first-time user would:
#  1. with no game data the setup offers a folder; its button opens the native chooser;
#  2. the folder typed into the chooser (its path holds a space) reaches config.json as
#     "custom_history_path" and the page moves on to the frame;
#  3. "Settings" in the sidebar, then an external link at the bottom of the page, hands
#     exactly that link's address to xdg-open (a stand-in first on the PATH);
#  4. asked to quit, the process ends with status 0.
# Controls are found by their colour in screenshots; every step leaves a screenshot in the
# output folder, so a failure shows where the page stood.
#
# usage: drive_setup_test.sh <path to zorv> <folder for screenshots and logs>
set -u

usage="usage: drive_setup_test.sh <zorv executable> <output folder>"
exe=${1:-} out=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
find_colour="$here/find_colour.py"
links_source="$here/../../frontend/src/features/settings/links.ts"
load_timeout=60
step_timeout=30
exit_timeout=20

# Colours of the page's controls as WebKit paints them.
setup_button_colour=0,153,102   # the setup's filled button
link_colour=0,212,146           # links and the active sidebar entry
# The window opens at 0,0 and the sidebar keeps a fixed layout, so its entries have
# fixed places; the content starts right of it.
settings_entry="74 261"
sidebar_area=0,60,230,400
content_area=300,60,1480,980
scroll_point="300 700"          # blank margin of the scrolling content, beside every card

source "$here/x_session.sh"
begin_test $# 2 "$out" Xvfb import convert identify dbus-daemon xdotool python3 -- "$exe"
exe=$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")
rm -f "$out"/*.png

# The address behind a constant of the settings links, read from the frontend's source.
link_url() {
  sed -n "s|^export const $1[^=]*= \"\\(.*\\)\";\$|\\1|p" "$links_source"
}
forum_url=$(link_url GAME_FORUM_URL)
[ -n "$forum_url" ] || fail "no GAME_FORUM_URL in $links_source"

# Empty data folders: no Steam account, so the setup has to ask for a folder.
start_x_session
runs="$scratch/my runs"
mkdir -p "$runs"
cp "$here/../fixtures/runfile/"*.run "$runs/"
config="$APPDATA/zorv/config.json"

# Stands in for the desktop's handler: records each argument on a line of its own.
opened="$scratch/opened.txt"
mkdir -p "$scratch/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s"\n' "$opened" >"$scratch/bin/xdg-open"
chmod +x "$scratch/bin/xdg-open"

log="$out/zorv.stderr"
PATH="$scratch/bin:$PATH" "$exe" >"$out/zorv.stdout" 2>"$log" &
app_pid=$!
loaded_line="[zorv] Frontend loaded: zorv://localhost/"
for _ in $(seq 1 $((load_timeout * 10))); do
  grep -qxF "$loaded_line" "$log" && break
  kill -0 "$app_pid" 2>/dev/null || { wait "$app_pid"; status=$?; app_pid=; fail "the application ended with status $status before the frontend loaded"; }
  sleep 0.1
done
grep -qxF "$loaded_line" "$log" || fail "no \"$loaded_line\" within ${load_timeout}s"

# Takes screenshot $out/$1.png and prints the blocks of colour $2 in area $3 (see find_colour.py).
shot_blocks() {
  import -window root "$out/$1.png" 2>>"$out/import.log" || return 1
  python3 "$find_colour" "$out/$1.png" "$2" "$3"
}

# Repeats screenshot $1 until the blocks of colour $2 in area $3 pass the awk program $4
# (its exit status), then prints the blocks; fails after $5 seconds.
await_blocks() {
  local name=$1 colour=$2 area=$3 check=$4 deadline=$((SECONDS + $5)) blocks
  while [ "$SECONDS" -lt "$deadline" ]; do
    blocks=$(shot_blocks "$name" "$colour" "$area") && [ -n "$blocks" ] &&
      echo "$blocks" | awk "$check" && { echo "$blocks"; return 0; }
    sleep 1
  done
  return 1
}

click() { xdotool mousemove "$1" "$2" click 1; }

# 1. The setup screen: one filled button, which opens the chooser.
button=$(await_blocks setup "$setup_button_colour" 0,0,1480,980 'END { exit NR != 1 }' "$step_timeout") ||
  fail "the setup screen's button did not appear within ${step_timeout}s (see $out/setup.png)"
read -r _ _ x y _ <<<"$button"
click "$x" "$y"
chooser=
for _ in $(seq 1 $((step_timeout * 10))); do
  chooser=$(xdotool search --name '^Select folder containing \.run files$' 2>/dev/null | head -n 1)
  [ -n "$chooser" ] && break
  sleep 0.1
done
[ -n "$chooser" ] || fail "no folder chooser within ${step_timeout}s of clicking the setup's button at $x,$y"

# 2. The chooser opens on its recent files, where a typed location is not accepted: go to
#    the home folder first, then type the folder's path into the location field.
xdotool windowfocus --sync "$chooser" || fail "could not focus the folder chooser"
xdotool key alt+Home
sleep 0.5
xdotool key ctrl+l
sleep 0.5
xdotool type --delay 20 "$runs/"
sleep 0.5
import -window root "$out/chooser.png"
xdotool key Return
custom_path() {
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get("custom_history_path", ""))' "$config" 2>/dev/null
}
for _ in $(seq 1 $((step_timeout * 10))); do
  [ "$(custom_path)" = "$runs" ] && break
  sleep 0.1
done
[ "$(custom_path)" = "$runs" ] ||
  fail "config.json has no custom_history_path \"$runs\" within ${step_timeout}s of choosing it: $(cat "$config" 2>/dev/null || echo "no $config")"
xdotool search --name '^Select folder containing \.run files$' >/dev/null 2>&1 && fail "the folder chooser stayed open after choosing"

# The frame: its sidebar marks the current entry in the link colour.
await_blocks frame "$link_colour" "$sidebar_area" 'END { exit NR == 0 }' "$step_timeout" >/dev/null ||
  fail "no frame with a marked sidebar entry within ${step_timeout}s of the setup (see $out/frame.png)"
echo "frame after the setup: $out/frame.png"

# 3. Settings: once clicked, its entry is the marked one.
read -r x y <<<"$settings_entry"
click "$x" "$y"
await_blocks settings "$link_colour" "$sidebar_area" \
  "\$4 >= $((y - 15)) && \$4 <= $((y + 15)) { marked = 1 } END { exit !marked }" "$step_timeout" >/dev/null ||
  fail "the sidebar did not mark \"Settings\" within ${step_timeout}s of clicking $x,$y (see $out/settings.png)"

# The useful links sit at the bottom of the page: the one row of four links.
read -r x y <<<"$scroll_point"
# Scrolling may glide: the row counts once two screenshots in a row show it in one place.
links= previous=
deadline=$((SECONDS + step_timeout))
while [ "$SECONDS" -lt "$deadline" ]; do
  xdotool mousemove "$x" "$y" click --repeat 20 --delay 20 5
  sleep 0.5
  blocks=$(shot_blocks links "$link_colour" "$content_area") || continue
  links=$(echo "$blocks" | awk '{ n[$1]++; line[$1] = line[$1] $0 "\n" } END { for (r in n) if (n[r] == 4) { printf "%s", line[r]; found++ } exit found != 1 }') || links=
  [ -n "$links" ] && [ "$links" = "$previous" ] && break
  previous=$links links=
done
[ -n "$links" ] || fail "no single row of four links at the bottom of the settings page (see $out/links.png)"
# Its last link is the forum's.
read -r _ _ x y _ <<<"$(echo "$links" | tail -n 1)"
click "$x" "$y"
for _ in $(seq 1 $((step_timeout * 10))); do
  [ -s "$opened" ] && break
  sleep 0.1
done
[ -s "$opened" ] || fail "xdg-open was not started within ${step_timeout}s of clicking the forum link at $x,$y"
sleep 0.5   # a second, unwanted start would show now
received=$(cat "$opened")
[ "$received" = "$forum_url" ] || fail "xdg-open received \"$received\", expected exactly \"$forum_url\""
echo "xdg-open received: $received"

# 4. Quit.
kill -TERM "$app_pid"
for _ in $(seq 1 $((exit_timeout * 10))); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the application did not end within ${exit_timeout}s of SIGTERM"
wait "$app_pid"
status=$?
app_pid=
[ "$status" -eq 0 ] || fail "the application ended with status $status after SIGTERM, expected 0"

echo "1 passed, 0 failed"
exit 0
