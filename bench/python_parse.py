"""json.loads over the benchmark corpus, texts already in memory; prints MB/s of the best
and of the median of several passes as one JSON line for bench/run.sh."""
import json
import os
import sys
import time

folder = sys.argv[1]
names = sorted(n for n in os.listdir(folder) if n.endswith(".run"))
texts = []
for n in names:
    with open(os.path.join(folder, n), "rb") as f:
        texts.append(f.read().decode("utf-8"))
size = sum(len(t.encode("utf-8")) for t in texts)
times = []
for _ in range(5):
    start = time.perf_counter()
    for t in texts:
        json.loads(t)
    times.append(time.perf_counter() - start)
times.sort()
print(json.dumps({"name": "python json.loads", "mb_per_s": size / times[0] / 1e6,
                  "median_mb_per_s": size / times[len(times) // 2] / 1e6, "files": len(texts)}))
