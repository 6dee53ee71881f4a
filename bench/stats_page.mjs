// The statistics page in Chromium against zorv-devserver on a generated history: how long
// the page takes to show a tab once its summary is there, and to redraw after a filter
// change, each beside the time of one summary request measured in the same page.
//
//   node bench/stats_page.mjs <zorv-devserver> <history folder parent (APPDATA)> [repetitions]
//
// The history folder must hold the runs (bench/stats_page.sh makes it). Prints one line per
// figure, with the ratio against its reference and the target.
import { spawn } from "node:child_process";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createInterface } from "node:readline";
import { chromium } from "../frontend/node_modules/playwright-core/index.mjs";

const [server, appdata, repetitionsText] = process.argv.slice(2);
if (!server || !appdata) throw new Error("usage: stats_page.mjs <zorv-devserver> <APPDATA> [repetitions]");
const REPETITIONS = Number(repetitionsText ?? 5);
const TABS = ["Run", "Cards", "Relics & Potions", "Ancients", "Overview"];
// The first figure of each tab, as CSS selectors for the measurement inside the page.
const FIRST_FIGURE = {
  Overview: "[data-testid=kpi-card]",
  Run: "[data-testid=death-ring]",
  Cards: "tr[data-row]",
  "Relics & Potions": "tr[data-row^='RELIC.']",
  Ancients: "[data-testid=blessing-row]",
};
// Tabs once shown stay in the page, hidden: only a visible element counts as drawn.
const DRAWN = {
  Overview: "[data-testid=kpi-cards] >> text=/\\d/ >> visible=true",
  Run: "[data-testid=death-ring] >> visible=true",
  Cards: "tr[data-row] >> visible=true",
  "Relics & Potions": "tr[data-row] >> visible=true",
  Ancients: "[data-testid=blessing-row] >> visible=true",
};

function startServer() {
  const local = join(appdata, "..", "local");
  const child = spawn(server, ["--port", "0"], { env: { ...process.env, APPDATA: appdata, LOCALAPPDATA: local }, stdio: ["ignore", "pipe", "inherit"] });
  const url = new Promise((resolve, reject) => {
    child.on("exit", (code) => reject(new Error(`devserver ended with ${code}`)));
    createInterface({ input: child.stdout }).on("line", (line) => {
      const m = /^zorv-devserver: (\S+)$/.exec(line.trim());
      if (m) resolve(m[1]);
    });
  });
  return { child, url };
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function main() {
  const { child, url: urlPromise } = startServer();
  const profile = await mkdtemp(join(tmpdir(), "zorv-bench-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.ZORV_CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update", "--no-first-run"],
    viewport: { width: 1480, height: 980 },
  });
  try {
    const url = await urlPromise;
    await context.route("https://**/*", (route) => route.fulfill({ status: 404, body: "" }));
    const page = await context.newPage();
    await page.goto(new URL("#/stats", url).href);
    await page.locator(DRAWN.Overview).first().waitFor({ timeout: 120_000 });
    const runs = await page.getByTestId("filter-count").textContent();

    // The reference: one summary request with the page's filter, from the page itself.
    const request = [];
    for (let i = 0; i < REPETITIONS; i++) {
      request.push(
        await page.evaluate(async () => {
          const token = new URL(location.href).searchParams.get("token") ?? "";
          const t0 = performance.now();
          const response = await fetch("/ipc/get_stats_summary", {
            method: "POST",
            headers: { "X-Zorv-Token": token },
            body: JSON.stringify({ filter: { game_mode: ["standard"] } }),
          });
          await response.json();
          return performance.now() - t0;
        }),
      );
    }
    const summaryMs = median(request);

    // Tab switches: from the click to the first painted frame that shows the tab's first
    // figure, measured in the page (a frame's callback runs just before it is painted).
    const tabTimes = {};
    for (let i = 0; i < REPETITIONS; i++) {
      for (const tab of TABS) {
        const ms = await page.evaluate(
          ({ name, selector }) =>
            new Promise((resolve, reject) => {
              const button = [...document.querySelectorAll("[role=tab]")].find((b) => b.textContent === name);
              if (!button) return reject(new Error(`no tab ${name}`));
              const shown = () => [...document.querySelectorAll(selector)].some((el) => el.getClientRects().length > 0);
              const t0 = performance.now();
              button.click();
              const deadline = t0 + 60_000;
              const check = () => {
                if (shown()) resolve(performance.now() - t0);
                else if (performance.now() > deadline) reject(new Error(`${name} not shown`));
                else requestAnimationFrame(check);
              };
              requestAnimationFrame(check);
            }),
          { name: tab, selector: FIRST_FIGURE[tab] },
        );
        (tabTimes[tab] ??= []).push(ms);
      }
    }

    // Filter changes: from the change to the new count on screen (200 ms pause included).
    const select = page.getByText("Players", { exact: true }).locator("xpath=../..").locator("select");
    const filterTimes = [];
    for (let i = 0; i < REPETITIONS; i++) {
      for (const value of ["solo", ""]) {
        const before = await page.getByTestId("filter-count").textContent();
        const t0 = Date.now();
        await select.selectOption(value);
        await page.waitForFunction((b) => document.querySelector("[data-testid=filter-count]")?.textContent !== b, before, { timeout: 60_000 });
        filterTimes.push(Date.now() - t0);
      }
    }
    const cdp = await context.newCDPSession(page);
    await cdp.send("HeapProfiler.collectGarbage");
    const heap = await page.evaluate(() => (performance.memory ? performance.memory.usedJSHeapSize : 0));

    console.log(`statistics page, ${runs}`);
    console.log(`  get_stats_summary from the page     ${summaryMs.toFixed(0).padStart(6)} ms (median of ${REPETITIONS}; the reference)`);
    for (const tab of TABS) {
      const t = Math.round(median(tabTimes[tab]));
      console.log(`  show tab ${tab.padEnd(18)}        ${String(t).padStart(6)} ms  ${(t / summaryMs).toFixed(2)}x a summary (target: within 300 ms: ${t <= 300 ? "met" : "NOT met"})`);
    }
    const redraw = median(filterTimes);
    const budget = summaryMs + 200;
    console.log(`  filter change to new figures        ${String(redraw).padStart(6)} ms  ${(redraw / budget).toFixed(2)}x (one summary + the 200 ms pause) (target 1.0x plus drawing: ${redraw <= budget * 1.5 ? "met" : "NOT met"})`);
    console.log(`  page JS heap after collection       ${(heap / 1e6).toFixed(1).padStart(6)} MB`);
  } finally {
    await context.close();
    await rm(profile, { recursive: true, force: true });
    child.kill();
  }
}

main().catch((err) => {
  console.error(err);
  process.exit(1);
});
