#!/usr/bin/env bash
# Thousands of run files copied into the watched history folder at once: a folder holding
# a history of 1,000 runs is watched, and 1,000 then 6,000 new run files are copied in by
# `cp`. Printed per batch: the time from the start of the copy until the cache holds
# exactly the folder's runs (target for 6,000: within 3 s), the CPU time the process
# spent meanwhile, and the "runs-updated" events sent, each beside a population of the
# folder as it ends (the same files read once), measured in the same run.
#   bench/watch_run.sh [build folder] [corpus parent folder]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(dirname "$here")"
build="${1:-$source_dir/build-bench}"
corpora="${2:-$build/watch-corpora}"
history_count=1000

cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZORV_BUILD_BENCH=ON -DZORV_BUILD_GTK=OFF \
  -DZORV_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target watch_bench -j"${ZORV_BENCH_JOBS:-4}" >/dev/null

counts="${ZORV_BENCH_WATCH_COUNTS:-1000 6000}"
largest=0
for count in $counts; do [ "$count" -gt "$largest" ] && largest=$count; done
total=$((history_count + largest))
# One generated corpus: its first 1,000 runs are the history, the ones after them arrive.
corpus="$corpora/all-$total"
if [ ! -f "$corpus/.complete" ]; then
  rm -rf "$corpus"
  python3 "$here/gen_corpus.py" "$corpus" --count "$total" >/dev/null
  touch "$corpus/.complete"
fi
stage() {  # stage FOLDER FIRST COUNT: hard links to COUNT runs of the corpus from the FIRST-th on
  local folder="$1"
  if [ ! -f "$folder/.complete" ]; then
    rm -rf "$folder"
    mkdir -p "$folder"
    # sed reads to the end, so no part of the pipe is cut short under pipefail.
    (cd "$corpus" && ls | grep '\.run$' | sort -n | sed -n "$2,$(($2 + $3 - 1))p" | xargs -I{} ln {} "$folder/{}")
    touch "$folder/.complete"
  fi
}
stage "$corpora/history" 1 "$history_count"
results="$build/bench-results"
mkdir -p "$results"
for count in $counts; do
  stage "$corpora/incoming-$count" $((history_count + 1)) "$count"
  ZORV_BENCH_HISTORY="$corpora/history" ZORV_BENCH_INCOMING="$corpora/incoming-$count" \
    ZORV_BENCH_WORK="$corpora/work" "$build/bench/watch_bench" >"$results/watch-$count.json"
done

python3 - "$results" $counts <<'PY'
import json, sys
folder, counts = sys.argv[1], sys.argv[2:]
for count in counts:
    w = json.load(open("%s/watch-%s.json" % (folder, count)))
    print("%d run files copied at once into a watched folder of %d runs (median of 3):" % (w["incoming"], w["history"]))
    print("  copy (cp)                 %8.3f s" % w["copy_s"])
    target = "" if w["incoming"] < 6000 else "  (target within 3 s: %s)" % ("met" if w["settle_s"] <= 3 else "NOT met")
    print("  until the cache = folder  %8.3f s    %.2fx a population%s" % (w["settle_s"], w["settle_s"] / w["populate_s"], target))
    print("  CPU time meanwhile        %8.3f s    %.2fx a population's" % (w["cpu_s"], w["cpu_s"] / w["populate_cpu_s"]))
    print("  runs-updated sent         %8d" % w["events"])
    print("  population (reference)    %8.3f s,   CPU %.3f s, %d runs" % (w["populate_s"], w["populate_cpu_s"], w["history"] + w["incoming"]))
PY
