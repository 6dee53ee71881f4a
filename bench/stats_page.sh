#!/usr/bin/env bash
# The statistics page on generated histories of 1,000 and 10,000 runs (ZORV_BENCH_STATS_COUNTS
# changes the counts): tab switches and filter redraws beside one summary request.
#   bench/stats_page.sh [build folder with zorv-devserver] [corpus parent folder]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(dirname "$here")"
build="${1:-$source_dir/build}"
corpora="${2:-$build/stats-corpora}"
server="$build/src/platform/http/zorv-devserver"
[ -x "$server" ] || { echo "no zorv-devserver in $build (./build.sh devserver builds it)"; exit 1; }

for count in ${ZORV_BENCH_STATS_COUNTS:-1000 10000}; do
  appdata="$corpora/$count/appdata"
  history="$appdata/SlayTheSpire2/steam/76561198000000001/profile1/saves/history"
  if [ ! -f "$corpora/$count/.complete" ]; then
    rm -rf "$corpora/$count"
    mkdir -p "$history" "$corpora/$count/local"
    python3 "$here/gen_corpus.py" "$history" --count "$count" >/dev/null
    touch "$corpora/$count/.complete"
  fi
  node "$here/stats_page.mjs" "$server" "$appdata"
done
