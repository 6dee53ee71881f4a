#!/usr/bin/env bash
# Builds the benchmark (Release), makes the corpus once, runs our loader beside nlohmann-json
# and simdjson in one process, then Node's JSON.parse and Python's json.loads on the same
# files, and prints the throughput ratios and the memory of the loaded records.
#   bench/run.sh [build folder] [corpus folder]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(dirname "$here")"
build="${1:-$source_dir/build-bench}"
corpus="${2:-$build/corpus}"
count="${ZORV_BENCH_FILES:-2000}"

cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZORV_BUILD_BENCH=ON -DZORV_BUILD_GTK=OFF \
  -DZORV_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target runfile_bench -j"${ZORV_BENCH_JOBS:-4}" >/dev/null

if [ ! -f "$corpus/.complete-$count" ]; then
  rm -rf "$corpus"
  python3 "$here/gen_corpus.py" "$corpus" --count "$count"
  touch "$corpus/.complete-$count"
fi

results="$build/bench-results"
mkdir -p "$results"
ZORV_BENCH_CORPUS="$corpus" "$build/bench/runfile_bench" --benchmark_out="$results/native.json" \
  --benchmark_out_format=json --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true | tee "$results/native.txt"
node "$here/node_parse.js" "$corpus" | tee "$results/node.json"
python3 "$here/python_parse.py" "$corpus" | tee "$results/python.json"

python3 - "$results" <<'PY'
import json, re, sys
folder = sys.argv[1]
native = json.load(open(folder + "/native.json"))
rate = {}
for b in native["benchmarks"]:
    if b.get("aggregate_name") == "median":
        rate[b["run_name"].split("/")[0].replace("BM_", "")] = b["bytes_per_second"] / 1e6
for name in ("node", "python"):
    r = json.load(open("%s/%s.json" % (folder, name)))
    rate[r["name"]] = r["median_mb_per_s"]
ours = rate["LoadRunFiles"]
print("\nthroughput, MB/s (median of 5 interleaved native runs, of 7 passes for node, of 5 for python):")
for name, value in sorted(rate.items(), key=lambda kv: -kv[1]):
    print("  %-20s %8.1f" % (name, value))
def ratio(label, ref, target):
    if ref not in rate:
        print("  %-28s n/a" % label); return
    x = ours / rate[ref]
    verdict = "" if target is None else ("  (target %.1fx: %s)" % (target, "met" if x >= target else "NOT met"))
    print("  %-28s %6.2fx%s" % (label, x, verdict))
print("ratios (ours = load_run_text into RunFile records):")
ratio("ours / node JSON.parse", "node JSON.parse", 1.2)
ratio("ours / nlohmann DOM", "NlohmannDom", 4.0)
ratio("ours / simdjson DOM", "SimdjsonDom", 0.4)
ratio("ours / python json.loads", "python json.loads", None)
memory = [l for l in open(folder + "/native.txt") if l.startswith("memory:")]
if memory:
    print(memory[0].rstrip())
PY
