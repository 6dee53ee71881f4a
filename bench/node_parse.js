// JSON.parse over the benchmark corpus, texts already in memory; prints MB/s of the best
// and of the median of several passes as one JSON line for bench/run.sh.
const fs = require('fs');
const path = require('path');

const folder = process.argv[2];
const names = fs.readdirSync(folder).filter((n) => n.endsWith('.run')).sort();
const texts = names.map((n) => fs.readFileSync(path.join(folder, n), 'utf8'));
const bytes = names.reduce((sum, n) => sum + fs.statSync(path.join(folder, n)).size, 0);

const times = [];
let sink = 0;
for (let pass = 0; pass < 7; pass++) {
  const start = process.hrtime.bigint();
  for (const text of texts) sink += JSON.parse(text).players.length;
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  times.push(seconds);
}
times.sort((a, b) => a - b);
const best = times[0];
const median = times[times.length >> 1];
console.log(JSON.stringify({ name: 'node JSON.parse', mb_per_s: bytes / best / 1e6, median_mb_per_s: bytes / median / 1e6,
  files: texts.length, sink }));
