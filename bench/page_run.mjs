// The run history page in Chromium against zorv-devserver on a generated history: the time
// from opening the page to its first rows beside one run-list request made from the same
// page, when the page's own run-list answer is complete and the browser's work on it until
// the first rows (traced), re-sorting, a switch to the statistics page, the DOM it holds
// and its JS heap.
//
//   node bench/page_run.mjs <zorv-devserver> <history folder parent (APPDATA)> [repetitions]
//
// The history folder must hold the runs (bench/page_run.sh makes it).
import { heapAfterCollection, median, timeClickToPaint, timeCommand, tracedOpen, withPage } from "./page_bench.mjs";

const [server, appdata, repetitionsText] = process.argv.slice(2);
if (!server || !appdata) throw new Error("usage: page_run.mjs <zorv-devserver> <APPDATA> [repetitions]");
const REPETITIONS = Number(repetitionsText ?? 5);
const ROW = "[data-testid=run-row]";

/** Milliseconds from the start of the page's navigation to the first frame that shows a run row. */
async function openToFirstRows(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  const handle = await page.waitForFunction((row) => document.querySelector(row) !== null && performance.now(), ROW, { polling: "raf", timeout: 300_000 });
  return { page, ms: await handle.jsonValue() };
}

async function main() {
  await withPage(server, appdata, async ({ context, url }) => {
    // A first opening warms the backend's cache and the browser's script cache.
    const warm = await openToFirstRows(context, url);
    await warm.page.close();
    const opens = [];
    let page;
    for (let i = 0; i < REPETITIONS; i++) {
      page?.close();
      const opened = await openToFirstRows(context, url);
      opens.push(opened.ms);
      page = opened.page;
    }
    // The same openings traced: when the run list's answer is complete, and the browser's
    // work on it until the first rows (main-thread CPU, which other load on the machine
    // leaves nearly as it is).
    const traced = [];
    for (let i = 0; i < REPETITIONS; i++) traced.push(await tracedOpen(context, url, "get_runs_page", ROW));
    const runs = await page.getByTestId("filter-count").textContent();
    const request = [];
    for (let i = 0; i < REPETITIONS; i++) request.push(await timeCommand(page, "get_runs_page", { filter: { game_mode: ["standard"] } }));
    const requestMs = median(request);
    const rowsInDom = await page.locator(ROW).count();
    const domNodes = await page.evaluate(() => document.getElementsByTagName("*").length);

    const sorts = [];
    for (let i = 0; i < REPETITIONS; i++) sorts.push(await timeClickToPaint(page, { selector: "thead button", text: "Character" }, ROW, "changed"));
    const heap = await heapAfterCollection(context, page);

    const toStats = await timeClickToPaint(page, { selector: "[data-testid=sidebar] a", text: "My Statistics" }, "[data-testid=kpi-card]", "visible");

    const first = median(opens);
    console.log(`run history page, ${runs}`);
    console.log(`  get_runs_page from the page         ${requestMs.toFixed(0).padStart(6)} ms (median of ${REPETITIONS}; the reference)`);
    console.log(`  page start to first rows            ${first.toFixed(0).padStart(6)} ms  ${(first / requestMs).toFixed(2)}x a request (target: within 1 s: ${first <= 1000 ? "met" : "NOT met"})`);
    const answer = median(traced.map((t) => t.answerMs));
    const work = median(traced.map((t) => t.workCpuMs));
    console.log(`  run-list answer complete (traced)    ${answer.toFixed(0).padStart(6)} ms  after the page's start`);
    console.log(`  browser work, answer to first rows  ${work.toFixed(0).padStart(6)} ms  main-thread CPU (traced)`);
    console.log(`  re-sort by character                ${median(sorts).toFixed(0).padStart(6)} ms  (target: under 100 ms: ${median(sorts) < 100 ? "met" : "NOT met"})`);
    console.log(`  switch to the statistics page       ${toStats.toFixed(0).padStart(6)} ms  (first figure drawn)`);
    console.log(`  rows in the DOM / DOM nodes         ${String(rowsInDom).padStart(6)} / ${domNodes}`);
    console.log(`  page JS heap after collection       ${(heap / 1e6).toFixed(1).padStart(6)} MB  (target: under 60 MB: ${heap < 60e6 ? "met" : "NOT met"})`);
  });
}

main().catch((err) => {
  console.error(err);
  process.exit(1);
});
