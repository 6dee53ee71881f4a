// The statistics page in Chromium against zorv-devserver on a generated history: how long
// the page takes to show a tab once its summary is there, and to redraw after a filter
// change, each beside the time of one summary request measured in the same page.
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
    console.log(`  page JS heap after collection       ${(heap / 1e6).toFixed(1).padStart(6)} MB`);
  });
}

main().catch((err) => {
  console.error(err);
  process.exit(1);
});
