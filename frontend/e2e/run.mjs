// Runs every *.e2e.mjs file in this folder against a running zorv-devserver.
//
//   ZORV_E2E_URL=http://127.0.0.1:PORT/?token=TOKEN node e2e/run.mjs
//   ZORV_DEVSERVER_BIN=/path/to/zorv-devserver node e2e/run.mjs   (starts it, reads its URL)
//   node e2e/run.mjs notes history   (only the files whose names contain one of the words)
//
// Ends with the line "N passed, M failed" and exits non-zero when anything failed.
import { spawn } from "node:child_process";
import { readdir } from "node:fs/promises";
import { dirname, join } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath, pathToFileURL } from "node:url";
import { runTests } from "./harness.mjs";

const HERE = dirname(fileURLToPath(import.meta.url));
const URL_LINE = /^zorv-devserver: (http:\/\/\S+)$/;

/** Starts the devserver binary and resolves with its printed URL. */
function startDevserver(bin) {
  const child = spawn(bin, [], { stdio: ["ignore", "pipe", "inherit"] });
  const url = new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`${bin} printed no URL within 20 s`)), 20_000);
    child.on("error", (err) => reject(new Error(`cannot start ${bin}: ${err.message}`)));
    child.on("exit", (code) => reject(new Error(`${bin} exited with ${code} before printing its URL`)));
    createInterface({ input: child.stdout }).on("line", (line) => {
      const m = URL_LINE.exec(line.trim());
      if (m) {
        clearTimeout(timer);
        resolve(m[1]);
      }
    });
  });
  return { child, url };
}

async function collectTests() {
  const only = process.argv.slice(2);
  const files = (await readdir(HERE))
    .filter((f) => f.endsWith(".e2e.mjs") && (only.length === 0 || only.some((word) => f.includes(word))))
    .sort();
  const tests = [];
  for (const file of files) {
    const mod = await import(pathToFileURL(join(HERE, file)).href);
    for (const t of mod.tests ?? []) tests.push({ ...t, name: `${file}: ${t.name}` });
  }
  return tests;
}

async function main() {
  let devserver;
  let url = process.env.ZORV_E2E_URL;
  try {
    if (!url && process.env.ZORV_DEVSERVER_BIN) {
      devserver = startDevserver(process.env.ZORV_DEVSERVER_BIN);
      url = await devserver.url;
    }
    if (!url) throw new Error("set ZORV_E2E_URL (the URL zorv-devserver prints) or ZORV_DEVSERVER_BIN");
    const tests = await collectTests();
    if (tests.length === 0) throw new Error(`no *.e2e.mjs tests in ${HERE}`);
    console.log(`e2e: ${tests.length} tests against ${url.replace(/token=[^&#]*/, "token=…")}`);
    const { passed, failed } = await runTests(tests, url);
    console.log(`${passed} passed, ${failed} failed`);
    return failed === 0 ? 0 : 1;
  } catch (err) {
    console.log(`e2e: ${err instanceof Error ? err.message : String(err)}`);
    console.log("0 passed, 1 failed");
    return 1;
  } finally {
    devserver?.child.kill("SIGTERM");
  }
}

process.exitCode = await main();
