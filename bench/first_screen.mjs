// Prints the scripts a built frontend loads before its first screen runs (the entry and its
// static imports, transitively, plus the module preloads the page names) with their raw and
// gzipped sizes, and the total as a share of the single 1.6 MB / 463 kB script the app
// shipped before its pages and languages were split off (the goal is at most half).
// Usage: node bench/first_screen.mjs <dist folder> [chunk name prefix ...]
// A prefix adds chunks fetched at start beside the static graph, such as the service
// library of a build with service settings ("dist-").
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const BEFORE_RAW = 1_600_000;
const BEFORE_GZIP = 463_000;

const dir = process.argv[2];
if (!dir) {
  console.error("usage: node bench/first_screen.mjs <dist folder> [chunk name prefix ...]");
  process.exit(2);
}
const html = fs.readFileSync(path.join(dir, "index.html"), "utf8");
const roots = [
  ...html.matchAll(/<script[^>]*src="\/?([^"]+\.js)"/g),
  ...html.matchAll(/<link[^>]*rel="modulepreload"[^>]*href="\/?([^"]+\.js)"/g),
].map((m) => m[1]);
for (const prefix of process.argv.slice(3)) {
  for (const f of fs.readdirSync(path.join(dir, "assets"))) if (f.startsWith(prefix) && f.endsWith(".js")) roots.push(`assets/${f}`);
}

const seen = new Set();
const queue = [...roots];
while (queue.length) {
  const file = queue.shift();
  if (seen.has(file)) continue;
  seen.add(file);
  const code = fs.readFileSync(path.join(dir, file), "utf8");
  // Static imports only (`import … from "./x.js"`, `import "./x.js"`): dynamic ones load later.
  for (const m of code.matchAll(/(?:^|[;\n}])\s*import\s*(?:[\w*{}\s,$]+from\s*)?["']\.\/([^"']+\.js)["']/g)) {
    queue.push(path.join(path.dirname(file), m[1]));
  }
}

const kB = (bytes) => (bytes / 1000).toFixed(2).padStart(9);
let raw = 0;
let gzip = 0;
for (const file of seen) {
  const bytes = fs.readFileSync(path.join(dir, file));
  const packed = zlib.gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  gzip += packed;
  console.log(`${kB(bytes.length)} kB ${kB(packed)} kB gzipped  ${file}`);
}
console.log(`${kB(raw)} kB ${kB(gzip)} kB gzipped  first screen in all`);
console.log(`share of the former single script: ${(raw / BEFORE_RAW).toFixed(2)}x raw, ${(gzip / BEFORE_GZIP).toFixed(2)}x gzipped (goal at most 0.5x)`);
