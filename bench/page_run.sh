#!/usr/bin/env bash
# The run history page on generated histories of 48, 1,000 and 10,000 runs
# (ZORV_BENCH_PAGE_COUNTS changes the counts): first rows, re-sorting, a switch to the
# statistics page, the JS heap and the DOM, each run count beside one run-list request
# (ZORV_BENCH_REPETITIONS sets how many times each is measured; the median is shown).
#   bench/page_run.sh [build folder with zorv-devserver] [corpus parent folder]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/history_corpus.sh"
build="${1:-$(dirname "$here")/build}"
corpora="${2:-$build/stats-corpora}"
server="$build/src/platform/http/zorv-devserver"
[ -x "$server" ] || { echo "no zorv-devserver in $build (./build.sh devserver builds it)"; exit 1; }

for count in ${ZORV_BENCH_PAGE_COUNTS:-48 1000 10000}; do
  node "$here/page_run.mjs" "$server" "$(history_corpus "$corpora" "$count")" ${ZORV_BENCH_REPETITIONS:-}
done
