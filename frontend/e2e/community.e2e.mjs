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
import { TIMEOUT, withServiceApp } from "./serviceFixture.mjs";

const FRONTEND = join(dirname(fileURLToPath(import.meta.url)), "..");
const GENERATOR = join(FRONTEND, "..", "bench", "gen_corpus.py");
const RUNS = 20;
const PASSWORD = "correct horse";

/** The statistics page's own default: standard runs only. */
const PAGE_FILTER = { game_mode: ["standard"] };

// ---- The seeded community -------------------------------------------------------------

const IRONCLAD = "CHARACTER.IRONCLAD";
const SILENT = "CHARACTER.SILENT";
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
  avg_run_time_ms: 1_800_000,
});

/**
 * 40 standard runs from 7 players. Ironclad 24 (8 wins, 14 losses, 2 abandons: 33.3%),
 * 15 of them at ascension 0 and 9 at ascension 5 (average 1.9); Silent 16 (10, 5, 1),
 * all at ascension 0. Together 18W / 19L / 3A, 45.0%, average ascension 1.1. The daily
 * rows would swamp every figure if the pages' default game mode were not applied.
 * Vajra stood in 4 of Ironclad's wins and 2 of its losses (50.0%, 14.3%), in 3 of
 * Silent's wins and 1 loss: 7 of all 18 wins (38.9%), 3 of all 19 losses (15.8%).
 * Anchor is Silent's alone. Best win streaks 3 and 6: 4.5 on average.
 */
function seedCommunity(standIn) {
  standIn.setStatsMetadata({ last_refreshed_at: "2026-03-01T12:00:00+00:00", total_runs: 40, total_contributors: 7 });
  standIn.seedTable("community_overview", [
    { ...STANDARD_SOLO, character: IRONCLAD, total_runs: 24, total_wins: 8, total_losses: 14, total_abandons: 2, avg_run_time_ms: 1_800_000, avg_ascension: 1.875 },
    { ...STANDARD_SOLO, character: SILENT, total_runs: 16, total_wins: 10, total_losses: 5, total_abandons: 1, avg_run_time_ms: 1_800_000, avg_ascension: 0 },
    { game_mode: "daily", player_count: 1, character: SILENT, total_runs: 500, total_wins: 500, total_losses: 0, total_abandons: 0, avg_run_time_ms: 60_000, avg_ascension: 20 },
  ]);
  standIn.seedTable("community_winrates", [
    winrateRow(IRONCLAD, 0, "v0.103.2", 6, 8, 1),
    winrateRow(IRONCLAD, 5, "v0.106.1", 2, 6, 1),
    winrateRow(SILENT, 0, "v0.103.2", 10, 5, 1),
    { ...winrateRow(SILENT, 20, "v0.106.1", 500, 0, 0), game_mode: "daily" },
  ]);
  standIn.procedureRows.get_relic_stats.push(
    { character: IRONCLAD, relic_id: "RELIC.VAJRA", runs_with: 6, wins_with: 4, losses_with: 2 },
    { character: SILENT, relic_id: "RELIC.VAJRA", runs_with: 4, wins_with: 3, losses_with: 1 },
    { character: SILENT, relic_id: "RELIC.ANCHOR", runs_with: 5, wins_with: 2, losses_with: 2 },
  );
  standIn.procedureRows.get_community_streaks.push({ character: IRONCLAD, best_win_streak: 3 }, { character: SILENT, best_win_streak: 6 });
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
function addUser(standIn, handle, mode) {
  const user = { email: `${handle.toLowerCase()}@example.com`, handle };
  const id = standIn.addUser({ email: user.email, password: PASSWORD });
  standIn.tables.profiles.push({ id, handle, upload_mode: mode, onboarding_completed: true, created_at: new Date().toISOString() });
  return user;
}

/**
 * Signs in through the account page's form, as a user would, and waits for the profile:
 * until it arrives every sign-in looks like one that shares nothing.
 */
async function signIn(page, at, { email, handle }) {
  await page.goto(at("/account"));
  await page.getByPlaceholder("Email").fill(email);
  await page.getByPlaceholder("Password").fill(PASSWORD);
  await page.getByRole("button", { name: "Sign in", exact: true }).click();
  await page.getByRole("button", { name: "Sign out" }).waitFor({ timeout: TIMEOUT });
  await page.getByText(handle, { exact: true }).waitFor({ timeout: TIMEOUT });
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
