#!/usr/bin/env bash
# The run cache on generated corpora of 1,000 and 10,000 runs: population throughput
# beside Node's JSON.parse of the same bytes, the memory of the filled cache, the run page,
# statistics summary (with and without its JSON text) and run detail against a population,
# and the watcher's delay to "runs-updated".
#   bench/cache_run.sh [build folder] [corpus parent folder]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(dirname "$here")"
build="${1:-$source_dir/build-bench}"
corpora="${2:-$build/cache-corpora}"

cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZORV_BUILD_BENCH=ON -DZORV_BUILD_GTK=OFF \
  -DZORV_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target cache_bench -j"${ZORV_BENCH_JOBS:-4}" >/dev/null

results="$build/bench-results"
mkdir -p "$results"
for count in ${ZORV_BENCH_CACHE_COUNTS:-1000 10000}; do
  corpus="$corpora/$count"
  if [ ! -f "$corpus/.complete-$count" ]; then
    rm -rf "$corpus"
    python3 "$here/gen_corpus.py" "$corpus" --count "$count" >/dev/null
    touch "$corpus/.complete-$count"
  fi
  ZORV_BENCH_CORPUS="$corpus" "$build/bench/cache_bench" >"$results/cache-$count.json"
  node "$here/node_parse.js" "$corpus" >"$results/node-$count.json"
done

python3 - "$results" ${ZORV_BENCH_CACHE_COUNTS:-1000 10000} <<'PY'
import json, sys
folder, counts = sys.argv[1], sys.argv[2:]
def verdict(ok): return "met" if ok else "NOT met"
for count in counts:
    c = json.load(open("%s/cache-%s.json" % (folder, count)))
    node = json.load(open("%s/node-%s.json" % (folder, count)))
    ratio = c["populate_mb_per_s"] / node["mb_per_s"]
    print("%s runs, corpus %.1f MB:" % (c["runs"], c["corpus_mb"]))
    print("  populate_cache           %8.1f MB/s  (%.3f s, best of 3)" % (c["populate_mb_per_s"], c["populate_s"]))
    print("  node JSON.parse          %8.1f MB/s" % node["mb_per_s"])
    print("  populate / JSON.parse    %8.2fx      (target 1.0x: %s)" % (ratio, verdict(ratio >= 1.0)))
    print("  cache resident           %8.1f MB    %.2fx corpus; heap %.2fx (target at most 0.4x: %s)"
          % (c["resident_mb"], c["resident_x"], c["heap_x"], verdict(c["heap_x"] <= 0.4)))
    print("  get_runs_page (default)  %8.3f ms    %.4f of a population" % (c["page_s"] * 1e3, c["page_s"] / c["populate_s"]))
    stats, stats_json = c["stats_s"] / c["populate_s"], c["stats_json_s"] / c["populate_s"]
    print("  get_stats_summary        %8.3f ms    %.4f of a population (target at most 0.1: %s; median of 7)"
          % (c["stats_s"] * 1e3, stats, verdict(stats <= 0.1)))
    print("    with its JSON text     %8.3f ms    %.4f of a population (target at most 0.2: %s; %.2f MB)"
          % (c["stats_json_s"] * 1e3, stats_json, verdict(stats_json <= 0.2), c["stats_json_mb"]))
    print("    computation, 1 thread  %8.3f ms    %.4f of a population (copies taken once; for reference)"
          % (c["stats_one_thread_s"] * 1e3, c["stats_one_thread_s"] / c["populate_s"]))
    print("  get_run_detail           %8.4f ms    %.6f of a population" % (c["detail_s"] * 1e3, c["detail_s"] / c["populate_s"]))
    print("  watcher, close to event  %8.2f ms    (median of 5)" % c["watch_delay_ms"])
PY
