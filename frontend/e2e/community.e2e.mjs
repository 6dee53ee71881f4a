// The community pages and the comparison on the statistics page, in the real frontend
// with a service configured. The service settings are read when the frontend is built,
// and the devserver serves a build without them; so here Vite's dev server serves the
// frontend with the address of a local service stand-in, and passes the backend calls on
// to the devserver under test. The pages must show exactly the seeded figures, and the
// comparison must open only to a signed-in user who shares runs. Needs ZORV_E2E_APPDATA,
// the devserver's APPDATA.
import { execFile } from "node:child_process";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { expectEqual, invoke } from "./backend.mjs";
import { takeConsoleErrors } from "./harness.mjs";
import { signIn as signInWithForm, TIMEOUT, withServiceApp } from "./serviceFixture.mjs";

const FRONTEND = join(dirname(fileURLToPath(import.meta.url)), "..");
const GENERATOR = join(FRONTEND, "..", "bench", "gen_corpus.py");
const RUNS = 20;
const PASSWORD = "correct horse";

/** The statistics page's own default: standard runs only. */
const PAGE_FILTER = { game_mode: ["standard"] };

// ---- The seeded community -------------------------------------------------------------

const IRONCLAD = "CHARACTER.IRONCLAD";
const SILENT = "CHARACTER.SILENT";
/** A modded character whose id sorts before the game's own. */
const MODDED_FIRST = "CHARACTER.APPRENTICE";
const STANDARD_SOLO = { game_mode: "standard", player_count: 1 };

const winrateRow = (character, ascension, build_id, wins, losses, abandons) => ({
  ...STANDARD_SOLO,
  character,
  ascension,
  build_id,
  total_runs: wins + losses + abandons,
  wins,
  losses,
  abandons,
  avg_run_time_ms: 1_800,
});

/**
 * Average run times are seconds, as in the app's own summary, whatever "_ms" says.
 * 40 standard runs from 7 players. Ironclad 24 (8 wins, 14 losses, 2 abandons: 33.3%),
 * 15 of them at ascension 0 and 9 at ascension 5 (average 1.9); Silent 16 (10, 5, 1),
 * all at ascension 0. Together 18W / 19L / 3A, 45.0%, average ascension 1.1. Ironclad won
 * 6 of 15 at ascension 0 on v0.103.2 (40.0%) and 2 of 9 at 5 on v0.106.1 (22.2%); ascension
 * 0 over both characters is 16 of 31 (51.6%). The daily rows would swamp every figure if
 * the pages' default game mode were not applied.
 * Vajra stood in 4 of Ironclad's wins and 2 of its losses (50.0%, 14.3%), in 3 of
 * Silent's wins and 1 loss: 7 of all 18 wins (38.9%), 3 of all 19 losses (15.8%).
 * Anchor is Silent's alone. Best win streaks 3 and 6: 4.5 on average.
 * Ahead of every win-rate row, 600 rows of a modded character that the pages leave out,
 * with answers of at most 500 rows: the figures lie beyond the first answer.
 */
export function seedCommunity(standIn) {
  // Below the 1000 rows the app asks for at a time: every read must go on past a short answer.
  standIn.setMaxRows(500);
  standIn.setStatsMetadata({ last_refreshed_at: "2026-03-01T12:00:00+00:00", total_runs: 40, total_contributors: 7 });
  standIn.seedTable("community_overview", [
    { ...STANDARD_SOLO, character: IRONCLAD, total_runs: 24, total_wins: 8, total_losses: 14, total_abandons: 2, avg_run_time_ms: 1_800, avg_ascension: 1.875 },
    { ...STANDARD_SOLO, character: SILENT, total_runs: 16, total_wins: 10, total_losses: 5, total_abandons: 1, avg_run_time_ms: 1_800, avg_ascension: 0 },
    { game_mode: "daily", player_count: 1, character: SILENT, total_runs: 500, total_wins: 500, total_losses: 0, total_abandons: 0, avg_run_time_ms: 60, avg_ascension: 20 },
  ]);
  standIn.seedTable("community_winrates", [
    winrateRow(IRONCLAD, 0, "v0.103.2", 6, 8, 1),
    winrateRow(IRONCLAD, 5, "v0.106.1", 2, 6, 1),
    winrateRow(SILENT, 0, "v0.103.2", 10, 5, 1),
    { ...winrateRow(SILENT, 20, "v0.106.1", 500, 0, 0), game_mode: "daily" },
    ...Array.from({ length: 600 }, (_, i) => ({ ...winrateRow(MODDED_FIRST, 0, "v0.103.2", 1, 0, 0), player_count: 2 + i })),
  ]);
  standIn.procedureRows.get_relic_stats.push(
    { character: IRONCLAD, relic_id: "RELIC.VAJRA", runs_with: 6, wins_with: 4, losses_with: 2 },
    { character: SILENT, relic_id: "RELIC.VAJRA", runs_with: 4, wins_with: 3, losses_with: 1 },
    { character: SILENT, relic_id: "RELIC.ANCHOR", runs_with: 5, wins_with: 2, losses_with: 2 },
  );
  standIn.procedureRows.get_community_streaks.push({ character: IRONCLAD, best_win_streak: 3 }, { character: SILENT, best_win_streak: 6 });
  seedRunsCardsAndAncients(standIn);
}

const ASCENSION_0_ON_V103 = { ascension: 0, build_id: "v0.103.2" };

/**
 * Deaths: Marsh Wolves killed Ironclad 9 times and Silent 3 times, the Iron Golem Ironclad
 * 3 times: 80.0% and 20.0% of the 15 named deaths, 75.0% and 25.0% of Ironclad's 12. The
 * 100 deaths of an unknown killer are never shown. Damage per fight: Marsh Wolves
 * 120 in 10 (Ironclad) and 30 in 5 (Silent), 10.0 together and 12.0 for Ironclad; the
 * Iron Golem 90 in 3, 30.0. Decks: Ironclad won twice with 20 cards and lost twice with 30,
 * Silent won twice with 25 (abandoned runs do not count): 22.5 and 30.0 on average, 20.0
 * and 30.0 for Ironclad. Ironclad's cards: Quick Jab picked 12 of 20 times (60.0%);
 * Steel Nerve in 6 of 8 won decks and 3 of 12 lost ones (75.0%, 25.0%, +50.0%). Ironclad's
 * ancient blessing Gilded Pact: offered 10 times, picked 4, 3 of those won: 75.0%, 41.7
 * points above Ironclad's 33.3%.
 */
export function seedRunsCardsAndAncients(standIn) {
  const death = (character, killed_by, death_count) => ({ ...ASCENSION_0_ON_V103, character, killed_by, killed_by_type: "monster", death_count, last_act: 1 });
  standIn.procedureRows.get_community_death_stats.push(
    death(IRONCLAD, "ENCOUNTER.MARSH_WOLVES", 9),
    death(SILENT, "ENCOUNTER.MARSH_WOLVES", 3),
    death(IRONCLAD, "ENCOUNTER.IRON_GOLEM", 3),
    death(SILENT, "UNKNOWN", 100),
  );
  const damage = (character, name, total_damage, encounter_count) => ({ ...ASCENSION_0_ON_V103, character, name, encounter_type: "monster", total_damage, encounter_count, monster_ids: [] });
  standIn.procedureRows.get_community_damage_taken.push(
    damage(IRONCLAD, "ENCOUNTER.MARSH_WOLVES", 120, 10),
    damage(SILENT, "ENCOUNTER.MARSH_WOLVES", 30, 5),
    damage(IRONCLAD, "ENCOUNTER.IRON_GOLEM", 90, 3),
  );
  const decks = (character, deck_size, result, run_count) => ({ character, build_id: "v0.103.2", deck_size, result, run_count });
  standIn.procedureRows.get_community_deck_sizes.push(decks(IRONCLAD, 20, "win", 2), decks(IRONCLAD, 30, "loss", 2), decks(SILENT, 25, "win", 2), decks(SILENT, 40, "abandon", 9));
  standIn.procedureRows.get_card_pick_rates.push({ character: IRONCLAD, card_id: "CARD.QUICK_JAB", is_upgraded: false, times_offered: 20, times_picked: 12 });
  standIn.procedureRows.get_card_victory_correlation.push({
    character: IRONCLAD,
    card_id: "CARD.STEEL_NERVE",
    is_upgraded: false,
    in_wins: 6,
    in_losses: 3,
    total_wins: 8,
    total_losses: 12,
  });
  standIn.procedureRows.get_community_ancient_stats.push({
    character: IRONCLAD,
    ancient_id: "ANCIENT.GILDED_ORACLE",
    blessing_id: "GILDED_PACT",
    offered: 10,
    picked: 4,
    wins_when_picked: 3,
  });
  standIn.seedTable("community_ancient_acts", [{ ancient_id: "ANCIENT.GILDED_ORACLE", act_index: 0, encounters: 10 }]);
}

/** Runs `body` with a generated history, a seeded stand-in and the frontend served against both. */
function withCommunityApp(context, body) {
  const history = (dir) => promisify(execFile)("python3", [GENERATOR, dir, "--count", String(RUNS), "--seed", "11"]);
  return withServiceApp(context, { history, seed: seedCommunity }, body);
}

// ---- Page helpers -------------------------------------------------------------------------

async function expectText(locator, text, what) {
  try {
    await locator.filter({ hasText: text }).first().waitFor({ timeout: TIMEOUT });
  } catch {
    const found = await locator
      .first()
      .textContent({ timeout: 1000 })
      .catch(() => null);
    throw new Error(`${what}: expected "${text}", found ${found === null ? "nothing" : `"${found}"`}`);
  }
}

/** The visible key-figure card whose text starts with `label`. */
const kpiCard = (page, label) => page.locator("[data-testid=kpi-card] >> visible=true").filter({ hasText: new RegExp(`^${label}`) });

/** The row of a table that names `name`. */
const tableRow = (page, name) => page.locator("tr >> visible=true").filter({ hasText: name });

/** Registers a confirmed user with a finished profile sharing runs as `mode`. */
export function addUser(standIn, handle, mode) {
  const user = { email: `${handle.toLowerCase()}@example.com`, handle };
  const id = standIn.addUser({ email: user.email, password: PASSWORD });
  standIn.tables.profiles.push({ id, handle, upload_mode: mode, onboarding_completed: true, created_at: new Date().toISOString() });
  return user;
}

/** Signs in through the account page's form and waits until the sign-out button shows too. */
export async function signIn(page, at, { email, handle }) {
  await signInWithForm(page, at, { email, password: PASSWORD, handle });
  await page.getByRole("button", { name: "Sign out" }).waitFor({ timeout: TIMEOUT });
}

/** Opens the statistics page and waits for its figures of the generated history. */
async function openStats(page, at, shown, all) {
  await page.goto(at("/stats"));
  await expectText(page.getByTestId("filter-count"), `${shown.total_runs} / ${all.total_runs} runs`, "filter count");
  await expectText(kpiCard(page, "Winrate"), `${shown.winrate.toFixed(1)}%`, "personal win rate");
}

/** The locked comparison's panel, opened; answers its text. */
async function lockedPanelText(page) {
  const locked = page.getByTestId("compare-locked");
  try {
    await locked.waitFor({ timeout: TIMEOUT });
  } catch {
    const bar = await page.getByTestId("filter-bar").textContent({ timeout: 1000 }).catch(() => null);
    throw new Error(`no locked comparison on ${new URL(page.url()).hash}; the filter bar shows ${bar === null ? "nothing" : `"${bar}"`}`);
  }
  expectEqual(await page.getByRole("switch").count(), 0, "switches on a locked comparison");
  await locked.click();
  const panel = page.getByRole("dialog").filter({ hasText: "Compare your stats to community averages" });
  await panel.waitFor({ timeout: TIMEOUT });
  return (await panel.textContent()) ?? "";
}

/** Waits until the text of the first visible `selector` (white space squeezed) matches every pattern. */
async function expectFigures(page, selector, patterns, what) {
  const target = page.locator(`${selector} >> visible=true`).first();
  let text = null;
  const deadline = Date.now() + TIMEOUT;
  for (;;) {
    text = await target.textContent({ timeout: 1000 }).catch(() => null);
    const squeezed = text?.replace(/\s+/g, " ") ?? "";
    if (text !== null && patterns.every((p) => p.test(squeezed))) return;
    if (Date.now() > deadline) throw new Error(`${what}: expected ${patterns.join(" and ")}, found ${text === null ? "nothing" : `"${squeezed}"`}`);
    await page.waitForTimeout(200);
  }
}

/**
 * The tooltips a chart titled `title` shows as the pointer sweeps across it, white space
 * squeezed; waits until every expected one has shown.
 */
async function expectTooltips(page, title, expected) {
  const card = page
    .locator("div")
    .filter({ has: page.getByText(title, { exact: true }) })
    .filter({ has: page.locator(".recharts-surface") })
    .last();
  const seen = new Set();
  const deadline = Date.now() + TIMEOUT;
  while (!expected.every((tip) => seen.has(tip))) {
    if (Date.now() > deadline) throw new Error(`${title}: expected the tooltips ${JSON.stringify(expected)}, saw ${JSON.stringify([...seen])}`);
    const box = await card.locator(".recharts-surface").first().boundingBox({ timeout: TIMEOUT });
    for (let at = 0.02; at < 1 && box; at += 0.04) {
      await page.mouse.move(box.x + box.width * at, box.y + box.height / 2);
      await page.waitForTimeout(100);
      const tip = await card.locator(".recharts-tooltip-wrapper").first().innerText({ timeout: 500 }).catch(() => "");
      if (tip.trim() !== "") seen.add(tip.replace(/\s+/g, " ").trim());
    }
  }
}

/** The figures of the runs and cards views, as seeded; `ironclad` narrows them to that character. */
async function expectRunAndCardViews(page, { ironclad }) {
  const [wolves, golem] = ironclad ? ["75.0%", "25.0%"] : ["80.0%", "20.0%"];
  await expectFigures(page, "[data-testid=death-ring]", [new RegExp(`Marsh Wolves\\s*${wolves}`), new RegExp(`Iron Golem\\s*${golem}`)], "causes of death");
  expectEqual(await page.locator("[data-testid=death-ring] >> text=Unknown").count(), 0, "slices of an unknown killer");
  await expectText(page.getByText(/^Avg: .* win \/ .* loss$/), `Avg: ${ironclad ? "20.0" : "22.5"} win / 30.0 loss`, "deck sizes");
  await expectFigures(page, "[role=list]:has([data-testid=damage-bar])", [/Iron Golem\s*30\.0/, new RegExp(`Marsh Wolves\\s*${ironclad ? "12" : "10"}\\.0`)], "damage per fight");
}

async function expectCardTables(page) {
  await expectText(tableRow(page, "Quick Jab"), /20.*12.*60\.0%/, "Quick Jab's picks");
  await expectText(tableRow(page, "Steel Nerve"), /75\.0%.*25\.0%.*\+50\.0%/, "Steel Nerve in won and lost decks");
}

/** Every community read of the stand-in fails from now on; sign-in and the user's own rows still work. */
function failCommunityReads(standIn) {
  for (const name of Object.keys(standIn.procedureRows)) standIn.failProcedure(name, "canceling statement due to statement timeout");
  for (const name of Object.keys(standIn.tables).filter((t) => t.startsWith("community_"))) {
    standIn.failTablePage(name, 0, { status: 503, body: "<html>upstream unavailable</html>" });
  }
}

export const tests = [
  {
    name: "the global page and a character page show the seeded community figures",
    async run({ page, url }) {
      await withCommunityApp({ page, url }, async ({ at }) => {
        await page.setViewportSize({ width: 1480, height: 980 });
        await page.goto(at("/global-stats"));
        await expectText(kpiCard(page, "Community runs"), "Community runs4018W / 19L / 3A", "community runs");
        await expectText(kpiCard(page, "Global winrate"), "Global winrate45.0%", "global win rate");
        await expectText(kpiCard(page, "Players"), "Players7", "players");
        await expectText(kpiCard(page, "Avg ascension"), "Avg ascension1.1", "average ascension");
        await expectText(page.getByTestId("filter-count"), "40 / 40 runs", "filter count");

        // The relic table sums both characters' rows against all wins and losses.
        await page.getByRole("tab", { name: "Relics & Potions", exact: true }).click();
        await expectText(tableRow(page, "Vajra"), /38\.9%.*15\.8%/, "Vajra over all characters");

        await page.goto(at("/global-stats/ironclad"));
        await page.getByRole("heading", { name: "Ironclad" }).waitFor({ timeout: TIMEOUT });
        await expectText(kpiCard(page, "Community runs"), "Community runs248W / 14L / 2A", "Ironclad's runs");
        await expectText(kpiCard(page, "Global winrate"), "Global winrate33.3%", "Ironclad's win rate");
        await expectText(kpiCard(page, "Avg ascension"), "Avg ascension1.9", "Ironclad's average ascension");
        await expectText(tableRow(page, "Vajra"), /50\.0%.*14\.3%/, "Vajra in Ironclad's runs");
        expectEqual(await tableRow(page, "Anchor").count(), 0, "rows of Silent's relic on Ironclad's page");
      });
    },
  },
  {
    name: "every tab of the global page and the character page draws the seeded rows",
    async run({ page, url }) {
      await withCommunityApp({ page, url }, async ({ at }) => {
        await page.setViewportSize({ width: 1480, height: 980 });
        await page.goto(at("/global-stats"));
        await expectFigures(page, "svg:has(text:text-is('33.3%'))", [/33\.3%/, /62\.5%/], "win rate by character");
        await expectTooltips(page, "Winrate by ascension", [
          "Ascension 0 Ironclad: 40.0% (15 runs) Silent: 62.5% (16 runs) Community: 51.6%",
          "Ascension 5 Ironclad: 22.2% (9 runs) Community: 22.2%",
        ]);
        await expectTooltips(page, "Win rate by game version", [
          "v0.103.2 31 runs Ironclad: 40.0% (15 runs) Silent: 62.5% (16 runs)",
          "v0.106.1 9 runs Ironclad: 22.2% (9 runs)",
        ]);

        await page.getByRole("tab", { name: "Run", exact: true }).click();
        await expectRunAndCardViews(page, { ironclad: false });

        // Cards and ancients need one character; the callout chooses it.
        await page.getByRole("tab", { name: "Cards", exact: true }).click();
        await page.getByRole("button", { name: "Ironclad" }).last().click();
        await expectCardTables(page);
        await page.getByRole("tab", { name: "Ancients", exact: true }).click();
        await expectText(page.locator("[data-testid=blessing-row] >> visible=true"), /Gilded Pact\s*10\s*\+41\.7/, "Gilded Pact's offers and its wins above the baseline");

        await page.goto(at("/global-stats/ironclad"));
        await page.getByRole("heading", { name: "Ironclad" }).waitFor({ timeout: TIMEOUT });
        await expectTooltips(page, "Win rate by game version", ["v0.103.2 15 runs Ironclad: 40.0% (15 runs)", "v0.106.1 9 runs Ironclad: 22.2% (9 runs)"]);
        await expectRunAndCardViews(page, { ironclad: true });
        await expectCardTables(page);
      });
    },
  },
  ...[
    // With only the community reads failing, a user who shares runs can still sign in and turn the comparison on.
    { how: "answers errors", breakService: failCommunityReads, comparing: true },
    { how: "cannot be reached", breakService: (standIn) => standIn.close(), comparing: false },
  ].map(({ how, breakService, comparing }) => ({
    name: `when the service ${how}, the community pages say so, the failures are logged and the personal statistics still show${comparing ? ", compared or not" : ""}`,
    async run({ page, url }) {
      await withCommunityApp({ page, url }, async ({ standIn, at }) => {
        const all = await invoke(url, "get_stats_summary", { filter: null });
        const shown = await invoke(url, "get_stats_summary", { filter: PAGE_FILTER });
        if (comparing) await signIn(page, at, addUser(standIn, "Shared", "anonymous"));
        // The failures are the point here: the page's error lines are checked, not counted as faults.
        const errors = takeConsoleErrors(page);
        await breakService(standIn);

        for (const route of ["/global-stats", "/global-stats/ironclad"]) {
          await page.goto(at(route));
          await expectText(page.getByTestId("community-offline"), "Community stats unavailable — you are offline.", `offline notice of ${route}`);
        }

        await openStats(page, at, shown, all);
        if (comparing) {
          await page.getByRole("switch", { name: "Compare to community" }).click();
          await page.getByRole("switch", { name: "Compare to community", checked: true }).waitFor({ timeout: TIMEOUT });
          // The runs tab draws the community lists the failed reads left empty; a page error there fails the test.
          await page.getByRole("tab", { name: "Run", exact: true }).click();
          await page.getByRole("tab", { name: "Overview", exact: true }).click();
          await expectText(kpiCard(page, "Winrate"), `${shown.winrate.toFixed(1)}%`, "personal win rate while comparing");
        }

        const logged = await page.evaluate(() => JSON.parse(localStorage.getItem("zorv_logs") ?? "[]"));
        const service = logged.filter((e) => e.prefix === "Supabase" && e.level === "ERROR").map((e) => e.message);
        for (const read of ["fetchStatsMetadata failed:", "fetchCommunityOverview failed:", "fetchCommunityWinrates failed:", "get_community_death_stats failed:"]) {
          if (!service.some((m) => m.startsWith(read))) throw new Error(`no "Supabase" log line "${read}"; logged: ${JSON.stringify(service)}`);
        }
        const stray = errors.filter((e) => !e.startsWith("[Supabase]") && !e.startsWith("Failed to load resource"));
        if (stray.length > 0) throw new Error(`errors besides the service's failures:\n    ${stray.join("\n    ")}`);
      });
    },
  })),
  {
    name: "win rates read only in part are shown but not kept, and a store the storage quota refuses is logged once, not thrown",
    async run({ page, url }) {
      await withCommunityApp({ page, url }, async ({ standIn, at }) => {
        // These failures are the point: the service's error lines are counted here, not as faults.
        const errors = takeConsoleErrors(page);
        await page.setViewportSize({ width: 1480, height: 980 });
        // The second answer fails: only the 500 modded rows ahead of the figures arrive.
        standIn.failTablePage("community_winrates", 500, { status: 503, body: "upstream unavailable" });
        await page.goto(at("/global-stats"));
        await expectText(kpiCard(page, "Community runs"), "Community runs4018W / 19L / 3A", "community runs");
        await page.waitForFunction(() => (localStorage.getItem("zorv_logs") ?? "").includes("fetchCommunityWinrates failed:"), null, { timeout: TIMEOUT });
        const stored = await page.evaluate(() => JSON.parse(localStorage.getItem("zorv_community_stats_v4") ?? "null"));
        const kept = Object.values(stored?.state?.byFilters ?? {}).filter((entry) => "winrates" in entry);
        expectEqual(kept.length, 0, "entries keeping the win rates of a failed read");

        // A new start with the service well again and its figures unchanged reads them whole.
        standIn.failTablePage("community_winrates", 500, null);
        await page.reload();
        await expectFigures(page, "svg:has(text:text-is('33.3%'))", [/33\.3%/, /62\.5%/], "win rate by character");

        // Storage all but full: the relics arrive, and storing them fails.
        await page.evaluate(() => {
          for (let size = 8 << 20, n = 0; size >= 1; ) {
            try {
              localStorage.setItem(`filler-${n}`, "x".repeat(size));
              n += 1;
            } catch {
              size >>= 1;
            }
          }
        });
        await page.getByRole("tab", { name: "Relics & Potions", exact: true }).click();
        await expectText(tableRow(page, "Vajra"), /38\.9%.*15\.8%/, "Vajra over all characters");
        const refused = () => errors.filter((e) => e.startsWith("[Supabase] Storing zorv_community_stats_v4 failed"));
        const deadline = Date.now() + TIMEOUT;
        while (refused().length === 0 && Date.now() < deadline) await page.waitForTimeout(100);
        expectEqual(refused().length, 1, "log lines of the refused store");
        const stray = errors.filter((e) => !e.startsWith("[Supabase]") && !e.startsWith("Failed to load resource"));
        if (stray.length > 0) throw new Error(`errors besides the service's failures:\n    ${stray.join("\n    ")}`);
      });
    },
  },
  {
    name: "signed out, the comparison is locked and offers an account",
    async run({ page, url }) {
      await withCommunityApp({ page, url }, async ({ at }) => {
        const all = await invoke(url, "get_stats_summary", { filter: null });
        const shown = await invoke(url, "get_stats_summary", { filter: PAGE_FILTER });
        await openStats(page, at, shown, all);
        const text = await lockedPanelText(page);
        if (!text.includes("Create an account")) throw new Error(`locked panel: expected "Create an account", found "${text}"`);
        await page.getByRole("button", { name: "Create an account" }).click();
        await page.getByRole("button", { name: "Sign in", exact: true }).waitFor({ timeout: TIMEOUT });
      });
    },
  },
  {
    name: "a private profile keeps the comparison locked; an anonymous one turns it on and sees the community's figures",
    async run({ page, url }) {
      await withCommunityApp({ page, url }, async ({ standIn, at }) => {
        const all = await invoke(url, "get_stats_summary", { filter: null });
        const shown = await invoke(url, "get_stats_summary", { filter: PAGE_FILTER });
        if (shown.winrate.toFixed(1) === "45.0") throw new Error("the history's own win rate equals the community's: pick another seed");
        const hidden = addUser(standIn, "Hidden", "private");
        const shared = addUser(standIn, "Shared", "anonymous");

        await signIn(page, at, hidden);
        await openStats(page, at, shown, all);
        const text = await lockedPanelText(page);
        if (!text.includes("Switch to anonymous mode")) throw new Error(`locked panel: expected "Switch to anonymous mode", found "${text}"`);

        await page.goto(at("/account"));
        await page.getByRole("button", { name: "Sign out" }).click();
        await signIn(page, at, shared);
        await openStats(page, at, shown, all);
        const toggle = page.getByRole("switch", { name: "Compare to community" });
        await toggle.waitFor({ timeout: TIMEOUT });
        expectEqual([await toggle.isEnabled(), await toggle.getAttribute("aria-checked")], [true, "false"], "switch before use");
        expectEqual(await page.getByTestId("compare-locked").count(), 0, "locked buttons once sharing");
        const winrate = kpiCard(page, "Winrate");
        if ((await winrate.textContent())?.includes("45.0%")) throw new Error("the community win rate shows before the switch is on");

        await toggle.click();
        await expectText(page.getByRole("switch", { name: "Compare to community", checked: true }), "Compare to community", "switch after use");
        await expectText(winrate, new RegExp(`${shown.winrate.toFixed(1).replace(".", "\\.")}%.*45\\.0%`), "win rate beside the community's");
        await expectText(kpiCard(page, "Best streak"), /4\.5/, "the community's average best streak");
      });
    },
  },
];
