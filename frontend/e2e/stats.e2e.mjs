// The statistics page against the real backend on a generated history: every tab draws
// its figures without a console error, the figures are the summary's, a filter narrows
// them, a drill-down lists the runs its bar counts and opens one, and the tab survives a
// reload. Needs ZORV_E2E_APPDATA, the devserver's APPDATA.
import { execFile } from "node:child_process";
import { mkdir, rename, rm, writeFile } from "node:fs/promises";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { expectEqual, invoke } from "./backend.mjs";
import { runFile } from "./runFile.mjs";

const GENERATOR = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "bench", "gen_corpus.py");
const RUNS = 60;
const TIMEOUT = 15_000;

/** The page's own default: standard runs only. */
const PAGE_FILTER = { game_mode: ["standard"] };

async function withHistory(url, body) {
  const appdata = process.env.ZORV_E2E_APPDATA;
  if (!appdata) throw new Error("ZORV_E2E_APPDATA is not set");
  const game = join(appdata, "SlayTheSpire2");
  const history = join(game, "steam", "76561198000000001", "profile1", "saves", "history");
  try {
    await mkdir(history, { recursive: true });
    await promisify(execFile)("python3", [GENERATOR, history, "--count", String(RUNS), "--seed", "11"]);
    expectEqual((await invoke(url, "initialize")).status, "ready", "one account with one profile");
    await body(history);
  } finally {
    // Later tests expect nothing configured on disk.
    await rm(game, { recursive: true, force: true });
    await rm(join(appdata, "zorv", "config.json"), { force: true });
  }
}

const count = (page) => page.getByTestId("filter-count");

async function expectText(locator, text, what) {
  try {
    await locator.filter({ hasText: text }).first().waitFor({ timeout: TIMEOUT });
  } catch {
    throw new Error(`${what}: expected "${text}", found "${(await locator.first().textContent().catch(() => "")) ?? ""}"`);
  }
}

/** The largest slice of the causes of death lists the lost runs it counts, over every act. */
async function deathSliceDrillDown(page, shown) {
  await page.locator("[data-testid=death-ring] >> visible=true").waitFor({ timeout: TIMEOUT });
  const counts = new Map();
  for (const row of shown.top_killed_by) counts.set(row.name, (counts.get(row.name) ?? 0) + row.count);
  const [killer, deaths] = [...counts].sort((a, b) => b[1] - a[1])[0];
  await page.locator(`[data-slice="${killer}"] path >> visible=true`).first().click();
  const drawer = page.getByTestId("drill-down");
  await expectText(drawer.getByTestId("drill-down-count"), deaths === 1 ? "1 run" : `${deaths} runs`, "slice drill-down count");
  expectEqual(await drawer.getByTestId("drill-down-run").count(), deaths, "runs listed for the slice");
  await drawer.getByRole("button", { name: "Close" }).click();
  await drawer.waitFor({ state: "detached", timeout: TIMEOUT });
}

/** A standard loss to `killer`, written whole at once as the game writes its files. */
async function writeLoss(history, startTime, killer) {
  const file = join(history, `${startTime}.run`);
  await writeFile(`${file}.tmp`, runFile(startTime, { win: false, killed_by_encounter: killer }));
  await rename(`${file}.tmp`, file);
}

/** The killers of the page's summary, once the cache has `count` of them. */
async function killersOnceThere(url, count) {
  const deadline = Date.now() + TIMEOUT;
  for (;;) {
    const rows = (await invoke(url, "get_stats_summary", { filter: PAGE_FILTER })).top_killed_by;
    const killers = new Set(rows.map((row) => row.name));
    if (killers.size >= count) return killers;
    if (Date.now() > deadline) throw new Error(`the cache holds ${killers.size} killers, not ${count}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

/** Shown elements of the statistics page that reach past its right edge. */
function overflowingRight(page) {
  return page.evaluate(() => {
    const area = document.querySelector("[data-testid=stats-page]");
    const edge = area.getBoundingClientRect().right + 1;
    return [...area.querySelectorAll("*")]
      .filter((el) => {
        const box = el.getBoundingClientRect();
        return box.width > 0 && box.right > edge;
      })
      .slice(0, 3)
      .map((el) => `${el.tagName.toLowerCase()} "${(el.textContent ?? "").trim().slice(0, 30)}"`);
  });
}

export const tests = [
  {
    name: "every tab draws the summary's figures; filters narrow them; a drill-down lists the runs of its bar",
    async run({ page, url }) {
      await withHistory(url, async () => {
        const all = await invoke(url, "get_stats_summary", { filter: null });
        const shown = await invoke(url, "get_stats_summary", { filter: PAGE_FILTER });
        await page.setViewportSize({ width: 1480, height: 980 });
        await page.goto(new URL("#/stats", url).href);
        await expectText(count(page), `${shown.total_runs} / ${all.total_runs} runs`, "filter count");

        // Overview: the key figures are the summary's.
        const kpis = page.getByTestId("kpi-cards");
        await expectText(kpis, String(shown.total_runs), "total runs");
        await expectText(kpis, `${shown.total_wins}W / ${shown.total_losses}L / ${shown.total_abandons}A`, "results line");
        await expectText(kpis, `${shown.winrate.toFixed(1)}%`, "win rate");
        await page.locator(".recharts-bar-rectangle").first().waitFor({ timeout: TIMEOUT });

        // A bar of the character chart opens the runs it counts, and a run opens its page.
        const first = shown.by_character[0];
        await page.locator(".recharts-bar-rectangle").first().click();
        const drawer = page.getByTestId("drill-down");
        await expectText(drawer.getByTestId("drill-down-count"), `${first.total} run`, "drill-down count");
        // Only the cards near the panel's view are drawn; scrolled to its end it shows the last run.
        await drawer.getByTestId("drill-down-run").first().waitFor({ timeout: TIMEOUT });
        await drawer.getByRole("dialog").evaluate((panel) => (panel.scrollTop = panel.scrollHeight));
        await drawer.locator(`li[data-index="${first.total - 1}"] [data-testid=drill-down-run]`).waitFor({ timeout: TIMEOUT });
        await drawer.getByRole("dialog").evaluate((panel) => (panel.scrollTop = 0));
        await drawer.getByTestId("drill-down-run").first().click();
        await page.waitForURL(/#\/run\/\d+/, { timeout: TIMEOUT });
        await page.getByText("Back to list").waitFor({ timeout: TIMEOUT });
        await page.goBack();
        await page.getByTestId("kpi-cards").waitFor({ timeout: TIMEOUT });

        // Each other tab draws its views.
        const tabs = [
          // Tabs once shown stay in the page, hidden: wait for a visible one.
          ["Run", () => deathSliceDrillDown(page, shown)],
          ["Cards", () => page.locator("tr[data-row] >> visible=true").first().waitFor({ timeout: TIMEOUT })],
          ["Relics & Potions", () => page.locator("[data-row^='RELIC.'] >> visible=true").first().waitFor({ timeout: TIMEOUT })],
          ["Ancients", () => page.locator("[data-testid=blessing-row] >> visible=true").first().waitFor({ timeout: TIMEOUT })],
        ];
        for (const [name, drawn] of tabs) {
          await page.getByRole("tab", { name, exact: true }).click();
          await drawn();
        }

        // The tab is in the address and survives a reload.
        await page.reload();
        await page.getByRole("tab", { name: "Ancients", exact: true, selected: true }).waitFor({ timeout: TIMEOUT });

        // At the smallest window size every tab still fits its page sideways.
        await page.setViewportSize({ width: 1000, height: 700 });
        for (const [name, drawn] of [["Overview", () => page.locator("[data-testid=kpi-cards] >> visible=true").waitFor({ timeout: TIMEOUT })], ...tabs]) {
          await page.getByRole("tab", { name, exact: true }).click();
          await drawn();
          expectEqual(await overflowingRight(page), [], `content past the page's right edge on the ${name} tab at 1000 x 700`);
        }
        await page.setViewportSize({ width: 1480, height: 980 });

        // Choosing one character narrows every figure to its runs.
        const character = all.by_character[0].character;
        const narrowed = await invoke(url, "get_stats_summary", { filter: { characters: [character], ...PAGE_FILTER } });
        await page.getByRole("tab", { name: "Overview", exact: true }).click();
        await page.getByTestId("filter-bar").getByRole("button").first().click();
        await expectText(count(page), `${narrowed.total_runs} / ${all.total_runs} runs`, "narrowed count");
        await expectText(page.locator("[data-testid=kpi-cards] >> visible=true"), `${narrowed.winrate.toFixed(1)}%`, "narrowed win rate");
      });
    },
  },
  {
    name: "an open Others drill-down lists a loss to a new killer once the chart gathers it",
    async run({ page, url }) {
      await withHistory(url, async (history) => {
        // Eleven killers, each added one with a single death: Others gathers one death.
        const known = await killersOnceThere(url, 1);
        const start = 2_000_000_000;
        for (let i = known.size; i < 11; i++) await writeLoss(history, start + i, `ENCOUNTER.E2E_KILLER_${i}`);
        await killersOnceThere(url, 11);

        await page.setViewportSize({ width: 1480, height: 980 });
        await page.goto(new URL("#/stats?tab=runs", url).href);
        await page.locator('[data-slice="others"] path >> visible=true').first().click({ timeout: TIMEOUT });
        const drawer = page.getByTestId("drill-down");
        await expectText(drawer.getByTestId("drill-down-count"), "1 run", "Others before");

        await writeLoss(history, start + 11, "ENCOUNTER.E2E_NEWCOMER");
        await expectText(drawer.getByTestId("drill-down-count"), "2 runs", "Others after a loss to a new killer");
        expectEqual(await drawer.getByTestId("drill-down-run").count(), 2, "runs listed for Others");
      });
    },
  },
];
