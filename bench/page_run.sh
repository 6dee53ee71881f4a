#!/usr/bin/env bash
# The run history page on generated histories of 48, 1,000 and 10,000 runs
# (ZORV_BENCH_PAGE_COUNTS changes the counts): first rows, the browser's work on the run
# list's answer before them (main-thread CPU, traced), re-sorting, a switch to the
# statistics page, the JS heap and the DOM, each run count beside one run-list request
# (ZORV_BENCH_REPETITIONS sets how many times each is measured; the median is shown).
#   bench/page_run.sh [build folder with zorv-devserver] [corpus parent folder]
set -euo pipefail
source "$(dirname "$0")/history_corpus.sh"
run_page_bench page_run.mjs "${ZORV_BENCH_PAGE_COUNTS:-48 1000 10000}" "${1:-}" "${2:-}" ${ZORV_BENCH_REPETITIONS:-}
