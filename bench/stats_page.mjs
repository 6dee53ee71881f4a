// The statistics page in Chromium against zorv-devserver on a generated history: how long
// the page takes to show a tab once its summary is there, to redraw after a filter
// change, and to open the drill-down of the character with the most runs, each beside
// the time of one request measured in the same page.
//
//   node bench/stats_page.mjs <zorv-devserver> <history folder parent (APPDATA)> [repetitions]
//
// The history folder must hold the runs (bench/stats_page.sh makes it). Prints one line per
// figure, with the ratio against its reference and the target.
import { heapAfterCollection, median, timeClickToPaint, timeCommand, withPage } from "./page_bench.mjs";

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

async function main() {
  await withPage(server, appdata, async ({ context, url }) => {
    const page = await context.newPage();
    await page.goto(new URL("#/stats", url).href);
    await page.locator(DRAWN.Overview).first().waitFor({ timeout: 120_000 });
    const runs = await page.getByTestId("filter-count").textContent();

    // The reference: one summary request with the page's filter, from the page itself.
    const request = [];
    for (let i = 0; i < REPETITIONS; i++) request.push(await timeCommand(page, "get_stats_summary", { filter: { game_mode: ["standard"] } }));
    const summaryMs = median(request);

    // Tab switches: from the click to the first painted frame that shows the tab's first
    // figure, measured in the page (a frame's callback runs just before it is painted).
    const tabTimes = {};
    for (let i = 0; i < REPETITIONS; i++) {
      for (const tab of TABS) {
        const ms = await timeClickToPaint(page, { selector: "[role=tab]", text: tab }, FIRST_FIGURE[tab], "visible");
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
    // The drill-down of the largest bar: from the click to the first painted frame with a
    // run card, first with the fetch of every run, then again with the runs held.
    await page.getByRole("tab", { name: "Overview", exact: true }).click();
    await page.locator(".recharts-bar-rectangle >> visible=true").first().waitFor({ timeout: 60_000 });
    const allRuns = [];
    for (let i = 0; i < REPETITIONS; i++) allRuns.push(await timeCommand(page, "get_all_runs", {}));
    const allRunsMs = median(allRuns);
    const drawer = { first: [], again: [], runs: "" };
    const settled = requestsSettled(page);
    for (let i = 0; i < REPETITIONS; i++) {
      // A fresh page each time: the first drill-down of a visit fetches the runs. The page's
      // own requests are answered first, so the fetch does not queue behind them.
      await page.reload();
      await page.locator(".recharts-bar-rectangle >> visible=true").first().waitFor({ timeout: 60_000 });
      await settled();
      drawer.first.push(await timeBarToRunCard(page));
      drawer.runs = await page.getByTestId("drill-down-count").textContent();
      await closeDrawer(page);
      await settled();
      drawer.again.push(await timeBarToRunCard(page));
      await closeDrawer(page);
    }

    const heap = await heapAfterCollection(context, page);

    console.log(`statistics page, ${runs}`);
    console.log(`  get_stats_summary from the page     ${summaryMs.toFixed(0).padStart(6)} ms (median of ${REPETITIONS}; the reference)`);
    for (const tab of TABS) {
      const t = Math.round(median(tabTimes[tab]));
      console.log(`  show tab ${tab.padEnd(18)}        ${String(t).padStart(6)} ms  ${(t / summaryMs).toFixed(2)}x a summary (target: within 300 ms: ${t <= 300 ? "met" : "NOT met"})`);
    }
    const redraw = median(filterTimes);
    const budget = summaryMs + 200;
    console.log(`  filter change to new figures        ${String(redraw).padStart(6)} ms  ${(redraw / budget).toFixed(2)}x (one summary + the 200 ms pause) (target 1.0x plus drawing: ${redraw <= budget * 1.5 ? "met" : "NOT met"})`);
    console.log(`  get_all_runs from the page          ${allRunsMs.toFixed(0).padStart(6)} ms (median of ${REPETITIONS}; the reference of the drill-down)`);
    for (const [label, times] of [
      [`drill-down of ${drawer.runs}, first`, drawer.first],
      [`drill-down of ${drawer.runs}, again`, drawer.again],
    ]) {
      const t = Math.round(median(times));
      console.log(`  ${label.padEnd(34)} ${String(t).padStart(6)} ms  ${(t / allRunsMs).toFixed(2)}x get_all_runs (target: within 500 ms: ${t <= 500 ? "met" : "NOT met"})`);
    }
    console.log(`  page JS heap after collection       ${(heap / 1e6).toFixed(1).padStart(6)} MB`);
  });
}

/**
 * Milliseconds from a click on the first (largest) bar of the character chart to the first
 * painted frame that shows a run card of its drill-down, measured inside the page.
 */
function timeBarToRunCard(page) {
  return page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const bar = [...document.querySelectorAll(".recharts-bar-rectangle")].find((el) => el.getClientRects().length > 0);
        if (!bar) return reject(new Error("no bar to click"));
        const t0 = performance.now();
        // A bar is drawn in SVG, whose elements have no click() of their own.
        bar.dispatchEvent(new MouseEvent("click", { bubbles: true }));
        const check = () => {
          if (document.querySelector("[data-testid=drill-down-run]")) resolve(performance.now() - t0);
          else if (performance.now() - t0 > 60_000) reject(new Error("no run card after clicking the bar"));
          else requestAnimationFrame(check);
        };
        requestAnimationFrame(check);
      }),
  );
}

/** A wait until no backend command of the page has been pending for half a second. */
function requestsSettled(page) {
  let pending = 0;
  let lastChange = Date.now();
  const isCommand = (request) => request.url().includes("/ipc/");
  const change = (step) => (request) => {
    if (!isCommand(request)) return;
    pending += step;
    lastChange = Date.now();
  };
  page.on("request", change(1));
  page.on("requestfinished", change(-1));
  page.on("requestfailed", change(-1));
  return async () => {
    while (pending > 0 || Date.now() - lastChange < 500) await page.waitForTimeout(100);
  };
}

async function closeDrawer(page) {
  await page.keyboard.press("Escape");
  await page.getByTestId("drill-down").waitFor({ state: "detached", timeout: 60_000 });
}

main().catch((err) => {
  console.error(err);
  process.exit(1);
});
