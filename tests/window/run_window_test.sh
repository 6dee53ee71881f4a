#!/usr/bin/env bash
# The real window under a virtual X server, with temporary data folders:
#  1. the frontend loads and a screenshot shows a rendered page; the statistics page's
#     overview tab shows (its screenshot is kept);
#  2. closing the window (a window manager's close request) reaches the page, which
#     answers: the process is still running well after the 3-second limit;
#  3. asked to quit, the process ends with status 0 and has written the window state;
#  4. a second start opens the window with the persisted size and position; this start is
#     the same host with a probe script in the page (zorv_window_probe), which tries the
#     ways out of the window: a blob download, links to an attachment on a local server,
#     a type the view cannot show, printing, the bridge from a sandboxed frame and from the
#     top frame. Each way out is refused and logged, nothing lands in the home or download
#     folder, nothing is fetched from the server, and the top frame still gets answers;
#  5. with the page unable to answer (its web process stopped), closing the window ends
#     the process with status 0 after about 3 seconds.
#
# usage: run_window_test.sh <path to zorv> <folder for the screenshot and logs> <path to close_window>
#                           [<path to zorv_window_probe>, by default beside close_window]
set -u

usage="usage: run_window_test.sh <zorv executable> <output folder> <close_window helper> [<probe executable>]"
exe=${1:-} out=${2:-} closer=${3:-}
probe_exe=${4:-$(dirname "$closer")/zorv_window_probe}
probe_timeout=30
load_timeout=60
render_timeout=30
exit_timeout=20
min_colours=16   # a blank or single-colour screen has one or two

source "$(dirname "$0")/x_session.sh"
begin_test $# 3 "$out" Xvfb import convert dbus-daemon xwininfo xdotool md5sum python3 -- \
  "$exe" "$closer" "$probe_exe"
exe=$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")
probe_exe=$(cd "$(dirname "$probe_exe")" && pwd)/$(basename "$probe_exe")

# The web processes stopped for the last step are killed before they are let go on.
frozen=
extra_cleanup() {
  local pid
  for pid in $frozen; do kill -KILL "$pid" 2>/dev/null; kill -CONT "$pid" 2>/dev/null; done
}

start_x_session

# One Steam account with one profile and two runs: the application configures itself and
# shows its frame, not the first-run setup.
history="$APPDATA/SlayTheSpire2/steam/76561198000000001/profile1/saves/history"
mkdir -p "$history"
cp "$(dirname "$0")/../fixtures/runfile/"*.run "$history/"

loaded_line="[zorv] Frontend loaded: zorv://localhost/"

# Starts the application (standard error to $out/zorv.<run>.stderr) and waits for the page.
start_app() {
  local run=$1 program=${2:-$exe}
  log="$out/zorv.$run.stderr"
  "$program" >"$out/zorv.$run.stdout" 2>"$log" &
  app_pid=$!
  for _ in $(seq 1 $((load_timeout * 10))); do
    grep -qxF "$loaded_line" "$log" && return 0
    kill -0 "$app_pid" 2>/dev/null || { wait "$app_pid"; local status=$?; app_pid=; fail "$run: the application ended with status $status before the frontend loaded"; }
    sleep 0.1
  done
  fail "$run: no \"$loaded_line\" within ${load_timeout}s"
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Waits up to $1 seconds for the application to end; sets app_status and elapsed (ms).
wait_exit() {
  local limit=$1 start
  start=$(now_ms)
  elapsed=0
  while [ "$elapsed" -lt $((limit * 1000)) ] && kill -0 "$app_pid" 2>/dev/null; do
    sleep 0.1
    elapsed=$(($(now_ms) - start))
  done
  kill -0 "$app_pid" 2>/dev/null && return 1
  wait "$app_pid"
  app_status=$?
  app_pid=
  return 0
}

state_file="$APPDATA/com.quarn.zorv/.window-state.json"
# Prints "width height" of window "main" in the state file.
saved_size() {
  python3 -c 'import json,sys; m=json.load(open(sys.argv[1]))["main"]; print(m["width"], m["height"])' "$state_file"
}

start_app first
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

# The statistics page of the two runs: its entry in the sidebar (the window opens at 0,0 and
# the sidebar's entries have fixed places), then its overview tab, marked by the accent
# colour of the active tab under the filter bar. Kept as stats-overview.png once the
# screen stops changing, so the overview can be looked at.
accent=0,212,146
stats_entry="74 148"
stats_shot="$out/stats-overview.png"
xdotool mousemove $stats_entry click 1 || fail "could not click the statistics entry"
tab_marked=
for _ in $(seq 1 $((render_timeout * 2))); do
  import -window root "$stats_shot" 2>>"$out/import.log" &&
    python3 "$(dirname "$0")/find_colour.py" "$stats_shot" "$accent" 250,150,1480,260 | grep -q . && { tab_marked=1; break; }
  sleep 0.5
done
[ -n "$tab_marked" ] || fail "the statistics page's overview tab did not show (see $stats_shot)"
previous=
for _ in $(seq 1 "$render_timeout"); do
  sleep 0.5
  import -window root "$stats_shot" 2>>"$out/import.log" || continue
  current=$(md5sum <"$stats_shot")
  [ "$current" = "$previous" ] && break
  previous=$current
done
echo "statistics overview: $stats_shot"

# The close request goes to the page, which acknowledges it and asks the user; an
# acknowledged request keeps the process alive past the 3-second limit.
"$closer" close "$app_pid" || fail "could not send the close request"
sleep 5
kill -0 "$app_pid" 2>/dev/null || fail "the application ended after a close request the page should have answered"

kill -TERM "$app_pid"
wait_exit "$exit_timeout" || fail "the application did not end within ${exit_timeout}s of SIGTERM"
[ "$app_status" -eq 0 ] || fail "the application ended with status $app_status after SIGTERM, expected 0"

[ -f "$state_file" ] || fail "no window state at $state_file after the first run"
size=$(saved_size) || fail "unreadable window state: $(cat "$state_file")"
[ "$size" = "1480 980" ] || fail "first run saved size $size, expected the configured 1480 980"
ls -A "$(dirname "$state_file")" | grep -v '^.window-state.json$' | grep -q . && fail "stray files beside the window state"

# The probe's attachment: a local server that answers every request with a file to save,
# for at most two minutes, and logs each request it gets.
server_log="$out/attachment-server.log"
port_file="$scratch/attachment-port"
start_helper "$server_log" python3 - "$port_file" <<'PY'
import http.server, os, sys, time
class Attachment(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = b"a,b\n1,2\n"
        self.send_response(200)
        self.send_header("Content-Type", "text/csv")
        self.send_header("Content-Disposition", "attachment; filename=zorv-probe-attachment.csv")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, fmt, *args):
        print("request:", fmt % args, flush=True)
server = http.server.HTTPServer(("127.0.0.1", 0), Attachment)
server.timeout = 1
with open(sys.argv[1] + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
os.rename(sys.argv[1] + ".tmp", sys.argv[1])
end = time.monotonic() + 120
while time.monotonic() < end:
    server.handle_request()
PY
for _ in $(seq 1 100); do [ -s "$port_file" ] && break; sleep 0.1; done
[ -s "$port_file" ] || fail "the attachment server did not start (see $server_log)"
attachment_url="http://127.0.0.1:$(cat "$port_file")/report.csv"
probe_script="$scratch/boundary_probe.js"
sed "s#__ATTACHMENT_URL__#$attachment_url#" "$(dirname "$0")/boundary_probe.js" >"$probe_script"
# Whatever the web view would save goes to the download folder, or else the home folder:
# both are the test's own.
downloads="$scratch/downloads"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DOWNLOAD_DIR="$downloads"
mkdir -p "$downloads" "$XDG_CONFIG_HOME"
printf 'XDG_DOWNLOAD_DIR="%s"\n' "$downloads" >"$XDG_CONFIG_HOME/user-dirs.dirs"

# A placement no window would get by itself.
printf '{"main":{"width":1000,"height":700,"x":40,"y":30,"maximized":false,"visible":true,"fullscreen":false}}' >"$state_file"
ZORV_WINDOW_PROBE="$probe_script" start_app second "$probe_exe"
window_id=$("$closer" find "$app_pid") || fail "second run: no window"
geometry=$(xwininfo -id "$window_id")
width=$(echo "$geometry" | sed -n 's/^ *Width: //p')
height=$(echo "$geometry" | sed -n 's/^ *Height: //p')
left=$(echo "$geometry" | sed -n 's/^ *Absolute upper-left X: *//p')
top=$(echo "$geometry" | sed -n 's/^ *Absolute upper-left Y: *//p')
[ "$width x $height at $left,$top" = "1000 x 700 at 40,30" ] ||
  fail "second run opened at $width x $height at $left,$top, expected the saved 1000 x 700 at 40,30"

# The probe's report, from the page's console (copied to standard error by the web process).
probe_line="CONSOLE LOG zorv-probe: "
for _ in $(seq 1 $((probe_timeout * 10))); do
  grep -qF "${probe_line}done" "$log" && break
  sleep 0.1
done
grep -qF "${probe_line}done" "$log" || fail "second run: the probe did not finish within ${probe_timeout}s"
grep -F "${probe_line}FAIL" "$log" && fail "second run: the probe found faults"
for check in "main frame answered" "sandboxed frame refused" "sandboxed frame cannot reach the top frame" \
  "print returned"; do
  grep -qF "${probe_line}PASS $check" "$log" || fail "second run: the probe did not report \"$check\""
done
blob_refusal="^\[zorv\] Download refused: blob:zorv://localhost/[-0-9a-f]*\$"
unshown_refusal="^\[zorv\] Download refused: blob:zorv://localhost/[-0-9a-f]* (application/octet-stream cannot be shown)\$"
print_refusal="^\[zorv\] Printing refused: zorv://localhost/"
for refusal in "$blob_refusal" "$unshown_refusal" "$print_refusal" "^\[zorv\] Navigation refused: $attachment_url\$"; do
  grep -q "$refusal" "$log" || fail "second run: no line matching '$refusal'"
done
grep -q "^request:" "$server_log" && fail "second run: the window fetched from the attachment server: $(cat "$server_log")"
echo "boundary probe: downloads and printing refused, the sandboxed frame refused, the top frame answered"

# Stop the page's web process so that nothing can answer "close-requested".
for pid in $(pgrep -P "$app_pid"); do
  [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "WebKitWebProces" ] && { kill -STOP "$pid"; frozen="$frozen $pid"; }
done
[ -n "$frozen" ] || fail "second run: no web process found under $app_pid"
"$closer" close "$app_pid" || fail "second run: could not send the close request"
wait_exit 15 || fail "the application did not end within 15s of an unanswered close request"
[ "$app_status" -eq 0 ] || fail "the unanswered close request ended the application with status $app_status, expected 0"
# The limit runs from the close request, which came a moment before the wait began.
[ "$elapsed" -ge 2800 ] || fail "the unanswered close request ended the application after ${elapsed}ms, before the 3-second limit"
echo "unanswered close request: ended after ${elapsed}ms"
size=$(saved_size) || fail "unreadable window state after the second run: $(cat "$state_file")"
[ "$size" = "1000 700" ] || fail "second run saved size $size, expected 1000 700"
# Looked for once the process has ended, so that no late write escapes.
[ -z "$(ls -A "$downloads")" ] || fail "files in the download folder: $(ls -A "$downloads")"
saved=$(find "$scratch" -name 'zorv-probe-*')
[ -z "$saved" ] || fail "the probe's downloads were written: $saved"

echo "1 passed, 0 failed"
exit 0
