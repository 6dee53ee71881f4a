#!/usr/bin/env bash
# The statistics page on generated histories of 1,000 and 10,000 runs (ZORV_BENCH_STATS_COUNTS
# changes the counts): tab switches and filter redraws beside one summary request.
#   bench/stats_page.sh [build folder with zorv-devserver] [corpus parent folder]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/history_corpus.sh"
build="${1:-$(dirname "$here")/build}"
corpora="${2:-$build/stats-corpora}"
server="$build/src/platform/http/zorv-devserver"
[ -x "$server" ] || { echo "no zorv-devserver in $build (./build.sh devserver builds it)"; exit 1; }

for count in ${ZORV_BENCH_STATS_COUNTS:-1000 10000}; do
  node "$here/stats_page.mjs" "$server" "$(history_corpus "$corpora" "$count")"
done
