#!/usr/bin/env bash
# The statistics page on generated histories of 1,000 and 10,000 runs (ZORV_BENCH_STATS_COUNTS
# changes the counts): tab switches and filter redraws beside one summary request.
#   bench/stats_page.sh [build folder with zorv-devserver] [corpus parent folder]
set -euo pipefail
source "$(dirname "$0")/history_corpus.sh"
run_page_bench stats_page.mjs "${ZORV_BENCH_STATS_COUNTS:-1000 10000}" "${1:-}" "${2:-}"
