// The community pages under the hosted service's limits, in the real frontend through
// Vite's dev server: answers cut at a row cap far below the page asked for, and answers
// that fail. Every figure must be the whole one, or say on its card that it is not.
// Needs ZORV_E2E_APPDATA, the devserver's APPDATA.
import { execFile } from "node:child_process";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { expectEqual } from "./backend.mjs";
import { takeConsoleErrors } from "./harness.mjs";
import { addUser, seedCommunity, signIn } from "./community.e2e.mjs";
import { TIMEOUT, withServiceApp } from "./serviceFixture.mjs";

const GENERATOR = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "bench", "gen_corpus.py");
/** Seven rows an answer: every list of the seeded community takes several. */
const CAP = 7;
const METADATA = { last_refreshed_at: "2026-03-01T12:00:00+00:00", total_runs: 70, total_contributors: 7 };

/**
 * The seeded community of the community pages' tests, with 30 more standard runs in 30
 * overview rows (one per party size), and 10 slime fights of 1 damage ahead of the
 * seeded fights, under a cap of seven rows an answer.
 */
function seed(standIn) {
  seedCommunity(standIn);
  standIn.setMaxRows(CAP);
  standIn.setStatsMetadata(METADATA);
  standIn.seedTable(
    "community_overview",
    Array.from({ length: 30 }, (_, i) => ({ game_mode: "standard", player_count: 2 + i, character: "CHARACTER.IRONCLAD", total_runs: 1, total_wins: 0, total_losses: 1, total_abandons: 0 })),
  );
  const slimes = { character: "CHARACTER.IRONCLAD", ascension: 0, build_id: "v0.103.2", name: "ENCOUNTER.SLIMES", encounter_type: "monster", total_damage: 1, encounter_count: 1, monster_ids: [] };
  standIn.procedureRows.get_community_damage_taken.unshift(...Array.from({ length: 10 }, () => slimes));
}

function withLimitedCommunity(context, body) {
  const history = (dir) => promisify(execFile)("python3", [GENERATOR, dir, "--count", "5", "--seed", "3"]);
  return withServiceApp(context, { history, seed }, body);
}

/**
 * The first win-rate row of a game character (Silent's) is the 603rd: behind 600 rows of a
 * modded character and Ironclad's two. Under a cap of 301 rows an answer it opens the third.
 */
const SILENT_AT = 602;

/**
 * A generated history of 20 runs and the seeded community, whose win-rate answers are cut
 * at 301 rows and whose third one fails, as does the first answer of the deaths.
 */
function withComparedCommunity(context, body) {
  const history = (dir) => promisify(execFile)("python3", [GENERATOR, dir, "--count", "20", "--seed", "11"]);
  const seed = (standIn) => {
    seedCommunity(standIn);
    standIn.setMaxRows(SILENT_AT / 2);
    standIn.failTablePage("community_winrates", SILENT_AT, { status: 503, body: "upstream unavailable" });
    standIn.failProcedurePage("get_community_death_stats", 0, { status: 503, body: "upstream unavailable" });
  };
  return withServiceApp(context, { history, seed }, body);
}

/** The visible key-figure cards' texts, in order. */
const kpiTexts = (page) => page.locator("[data-testid=kpi-card] >> visible=true").allTextContents();

/** The community's figure under the n-th visible key figure, or null without one. */
const communityKeyFigure = async (page, n) => {
  const figure = page.locator("[data-testid=kpi-card] >> visible=true").nth(n).locator(".truncate");
  return (await figure.count()) > 0 ? await figure.textContent() : null;
};

/** Collects the page's console errors; the check it answers fails on any but the service's own failure lines. */
function collectErrors(page) {
  const errors = takeConsoleErrors(page);
  return () => {
    const stray = errors.filter((e) => !e.startsWith("[Supabase]") && !e.startsWith("Failed to load resource"));
    if (stray.length > 0) throw new Error(`errors besides the service's failures:\n    ${stray.join("\n    ")}`);
  };
}

/** Waits until `read()` answers a value equal to `expected`; fails with the last value. */
async function until(read, expected, what) {
  const deadline = Date.now() + TIMEOUT;
  let last;
  for (;;) {
    last = await read().catch((err) => `(${err.message})`);
    if (JSON.stringify(last) === JSON.stringify(expected)) return;
    if (Date.now() > deadline) throw new Error(`${what}: expected ${JSON.stringify(expected)}, found ${JSON.stringify(last)}`);
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

/** The damage card's rows, top first: each encounter's name and damage per fight. */
const damageRows = async (page) => (await page.locator("[role=list]:has([data-testid=damage-bar]) >> visible=true").first().textContent())?.replace(/\s+/g, " ");

/** The texts of the incomplete-rows lines, each with the title of the card it sits under. */
const incompleteCards = (page) =>
  page.locator("[data-testid=community-incomplete] >> visible=true").evaluateAll((notes) => notes.map((note) => note.parentElement?.querySelector("h3")?.textContent ?? ""));

export const tests = [
  {
    name: "under a cap of seven rows an answer, the global page counts every community run",
    async run({ page, url }) {
      await withLimitedCommunity({ page, url }, async ({ at }) => {
        await page.setViewportSize({ width: 1480, height: 980 });
        await page.goto(at("/global-stats"));
        await until(() => kpiTexts(page), ["Community runs7018W / 49L / 3A", "Global winrate25.7%", "Players7", "Avg ascension0.6"], "key figures");
        await until(() => incompleteCards(page), [], "cards marked incomplete");
      });
    },
  },
  {
    name: "a damage read cut short by a failing answer is marked on its card and kept nowhere, a metadata read that fails shows a dash, and both come whole once the service is well",
    async run({ page, url }) {
      await withLimitedCommunity({ page, url }, async ({ standIn, at }) => {
        await page.setViewportSize({ width: 1480, height: 980 });
        // The failures are the point here: the service's error lines are expected, any other is a fault.
        const checkErrors = collectErrors(page);
        standIn.setStatsMetadata(null);
        standIn.failProcedurePage("get_community_damage_taken", CAP, { status: 503, body: "upstream unavailable" });
        await page.goto(at("/global-stats"));
        await until(async () => (await kpiTexts(page))[2], "Players—", "players without metadata");
        await page.getByRole("tab", { name: "Run", exact: true }).click();
        // Only the first seven slime fights arrived: the card says so, and ranks nothing else.
        await until(() => incompleteCards(page), ["Damage taken by encounter"], "cards marked incomplete");
        await until(() => damageRows(page), "Slimes1.0", "damage per fight of the rows read");
        const stored = await page.evaluate(() => JSON.parse(localStorage.getItem("zorv_community_stats_v4") ?? "null"));
        const kept = Object.values(stored?.state?.byFilters ?? {}).filter((entry) => "damageTaken" in entry);
        expectEqual(kept.length, 0, "entries keeping the damage of a failed read");

        standIn.failProcedurePage("get_community_damage_taken", CAP, null);
        standIn.setStatsMetadata(METADATA);
        await page.reload();
        await until(() => damageRows(page), "Iron Golem30.0Marsh Wolves10.0Slimes1.0", "damage per fight of every row");
        await until(() => incompleteCards(page), [], "cards marked incomplete");
        await page.getByRole("tab", { name: "Overview", exact: true }).click();
        await until(async () => (await kpiTexts(page))[2], "Players7", "players");
        checkErrors();
      });
    },
  },
  {
    name: "compared to the community, the statistics page marks each overlay whose read failed part-way or at once, keeps none of it, and shows them whole once the service is well",
    async run({ page, url }) {
      await withComparedCommunity({ page, url }, async ({ standIn, at }) => {
        await page.setViewportSize({ width: 1480, height: 980 });
        const checkErrors = collectErrors(page);
        await signIn(page, at, addUser(standIn, "Shared", "anonymous"));
        await page.goto(at("/stats"));
        await page.getByRole("switch", { name: "Compare to community" }).click();
        // Ironclad's win rates came, Silent's did not: both charts drawn from them say so.
        await until(() => incompleteCards(page), ["Winrate by character", "Winrate by ascension"], "overview cards marked incomplete");
        await page.getByRole("tab", { name: "Run", exact: true }).click();
        // No death row came at all: the overlays that vanished say why.
        await until(() => incompleteCards(page), ["Causes of death", "Deaths by act"], "run cards marked incomplete");
        const kept = await page.evaluate(() => JSON.parse(localStorage.getItem("zorv_community_compare_v5") ?? "[]"));
        expectEqual(kept.length, 0, "compare cache entries of a failed read");

        standIn.failTablePage("community_winrates", SILENT_AT, null);
        standIn.failProcedurePage("get_community_death_stats", 0, null);
        await page.reload();
        await page.getByRole("tab", { name: "Overview", exact: true }).click();
        // The community's win rate is there: the figures of the new read are on show.
        await until(() => communityKeyFigure(page, 1), "45.0%", "the community's win rate");
        await until(() => incompleteCards(page), [], "overview cards marked once the service is well");
        await page.getByRole("tab", { name: "Run", exact: true }).click();
        await until(() => incompleteCards(page), [], "run cards marked once the service is well");
        checkErrors();
      });
    },
  },
];
