#!/usr/bin/env bash
# The real window's memory under a virtual X server: the proportional set size (shared
# pages split among the processes using them) and the resident size of every process of
# the application (the window and its web engine's children), idle on the run history
# page of a generated history (1,000 runs; ZORV_BENCH_WINDOW_COUNT changes it), beside
# the floor: the web engine's own browser showing an empty page, the least any window
# built on it can take. CI does not run it.
#   bench/window_memory.sh [build folder with zorv] [corpus parent folder]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/history_corpus.sh"
source "$(dirname "$here")/tests/window/x_session.sh"
build="${1:-$(dirname "$here")/build}"
corpora="${2:-$build/stats-corpora}"
exe="$build/src/platform/gtk/zorv"
floor_exe=/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser
# A process tree counts as idle once its proportional total has stayed within 1 MB over
# six samples two seconds apart (ten seconds), and no sooner than $settle seconds after the
# page came up: what loading the page left is freed in steps over about 20 seconds, and the
# web engine checks its memory against its limits every 30 seconds (what that frees shows
# about a minute after the page came up).
settle=${ZORV_BENCH_SETTLE_SECONDS:-90}
settle_limit=150
[ -x "$exe" ] || { echo "no zorv in $build (./build.sh builds it)"; exit 1; }
[ -x "$floor_exe" ] || { echo "no $floor_exe (Debian's libwebkit2gtk-4.1-0 ships it)"; exit 1; }

appdata=$(history_corpus "$corpora" "${ZORV_BENCH_WINDOW_COUNT:-1000}")
scratch=$(mktemp -d) out=$scratch/out
mkdir -p "$out"
xvfb_pid= dbus_pid= app_pid=
fail() { echo "window_memory: $*" >&2; exit 1; }
cleanup() {
  [ -n "$app_pid" ] && { kill -KILL "$app_pid"; wait "$app_pid"; } 2>/dev/null
  [ -n "$dbus_pid" ] && kill "$dbus_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
# Ends the program under test as a user would (both end on SIGTERM), its web engine's
# processes with it.
stop_app() {
  kill -TERM "$app_pid" 2>/dev/null || true
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  { kill -KILL "$app_pid"; wait "$app_pid"; } 2>/dev/null || true
  app_pid=
}
trap cleanup EXIT
start_x_session

descendants() {  # pid: the pid and every process below it
  local pid=$1 child
  echo "$pid"
  for child in $(pgrep -P "$pid"); do descendants "$child"; done
}

pss_of() { awk '/^Pss:/ {print $2}' "/proc/$1/smaps_rollup" 2>/dev/null || echo 0; }

tree_pss() {  # pid: the proportional total of the pid and its descendants, in kB
  local pid sum=0
  for pid in $(descendants "$1"); do sum=$((sum + $(pss_of "$pid"))); done
  echo "$sum"
}

wait_idle() {  # pid
  local started=$SECONDS samples=() high low v
  while :; do
    sleep 2
    samples+=("$(tree_pss "$1")")
    if [ $((SECONDS - started)) -ge "$settle" ] && [ "${#samples[@]}" -ge 6 ]; then
      high=0 low=${samples[-1]}
      for v in "${samples[@]: -6}"; do
        [ "$v" -gt "$high" ] && high=$v
        [ "$v" -lt "$low" ] && low=$v
      done
      [ $((high - low)) -lt 1024 ] && return
    fi
    if [ $((SECONDS - started)) -ge "$settle_limit" ]; then
      echo "  (still moving after ${settle_limit}s: measured as it stands)"
      return
    fi
  done
}

# Prints one line per process and the total, and leaves the total PSS in kB in $total_pss.
measure() {  # label, pid
  local label=$1 pid total_rss=0 name pss rss
  total_pss=0
  echo "$label"
  for pid in $(descendants "$2"); do
    [ -r "/proc/$pid/smaps_rollup" ] || continue
    name=$(tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | head -1) || true
    name=$(basename "${name:-$(cat "/proc/$pid/comm" 2>/dev/null)}")
    pss=$(awk '/^Pss:/ {print $2}' "/proc/$pid/smaps_rollup")
    rss=$(awk '/^Rss:/ {print $2}' "/proc/$pid/smaps_rollup")
    total_pss=$((total_pss + pss)) total_rss=$((total_rss + rss))
    printf '  %-24s %8.1f MB proportional %8.1f MB resident\n' "$name" "$((pss))e-3" "$((rss))e-3"
  done
  printf '  %-24s %8.1f MB proportional %8.1f MB resident\n' "all" "$((total_pss))e-3" "$((total_rss))e-3"
}

"$floor_exe" about:blank >"$out/floor.log" 2>&1 &
app_pid=$!
wait_idle "$app_pid"
measure "floor: the web engine's browser on an empty page" "$app_pid"
floor=$total_pss
stop_app

APPDATA=$appdata LOCALAPPDATA=$scratch/local "$exe" >"$out/zorv.log" 2>&1 &
app_pid=$!
for _ in $(seq 600); do grep -q "Cache populated" "$out/zorv.log" && break; sleep 0.1; done
grep -q "Cache populated" "$out/zorv.log" || fail "the window did not fill its cache within a minute: $(tail -3 "$out/zorv.log")"
# The history page draws once the runs have come; then the window sits idle as a player
# would leave it beside the game.
wait_idle "$app_pid"
measure "Zorv idle on the run history page ($(ls "$appdata"/SlayTheSpire2/steam/*/*/saves/history | wc -l) runs)" "$app_pid"
printf 'above the floor: %.1f MB (target: within 150 MB)\n' "$(((total_pss - floor)))e-3"
stop_app
