// The community pages and the comparison on the statistics page, in the real frontend
// with a service configured. The service settings are read when the frontend is built,
// and the devserver serves a build without them; so here Vite's dev server serves the
// frontend with the address of a local service stand-in, and passes the backend calls on
// to the devserver under test. The pages must show exactly the seeded figures, and the
// comparison must open only to a signed-in user who shares runs. Needs ZORV_E2E_APPDATA,
// the devserver's APPDATA.
import { execFile } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { mkdir, readFile, rm } from "node:fs/promises";
import { createServer as createHttpServer } from "node:http";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { createServer } from "vite";
import { startServiceStandIn } from "../test-support/serviceStandIn.mjs";
import { expectEqual, invoke } from "./backend.mjs";
import { ONE_PIXEL_PNG } from "./harness.mjs";

const FRONTEND = join(dirname(fileURLToPath(import.meta.url)), "..");
const GENERATOR = join(FRONTEND, "..", "bench", "gen_corpus.py");
const RUNS = 20;
// Vite's dev server turns each module into script on its first request, so a page's
// first load on a busy machine takes far longer than a built one: waits get room.
const TIMEOUT = 30_000;
const START_TIMEOUT = 60_000;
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

// ---- The frontend with a service ----------------------------------------------------------

// Vite's optimised dependencies, kept apart from a developer's `npm run dev` and shared by
// the tests of this run only: later tests find them ready, and no stale folder survives.
let viteCache;
function viteCacheDir() {
  if (!viteCache) {
    viteCache = mkdtempSync(join(tmpdir(), "zorv-e2e-vite-"));
    process.once("exit", () => rmSync(viteCache, { recursive: true, force: true }));
  }
  return viteCache;
}

/**
 * The community picture site, answering every picture with one pixel. The harness's own
 * stand-in for it intercepts the browser's requests, and while Chromium intercepts, the
 * automation answers every CORS preflight itself: the service stand-in's own answers
 * would never be put to the browser. So this frontend gets a site of its own instead.
 */
async function startPictureSite() {
  const server = createHttpServer((_req, res) => res.writeHead(200, { "Content-Type": "image/png" }).end(ONE_PIXEL_PNG));
  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(0, "127.0.0.1", resolve);
  });
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    close() {
      server.closeAllConnections();
      return new Promise((resolve) => server.close(() => resolve()));
    },
  };
}

/** Resolves once `origin` serves the page of the frontend; fails after `START_TIMEOUT`. */
async function untilServed(origin) {
  const deadline = Date.now() + START_TIMEOUT;
  let last = "no answer";
  for (;;) {
    try {
      const response = await fetch(`${origin}/`);
      const text = await response.text();
      if (response.status === 200 && text.includes("/src/main.tsx")) return;
      last = `HTTP ${response.status}`;
    } catch (err) {
      last = err instanceof Error ? err.message : String(err);
    }
    if (Date.now() > deadline) throw new Error(`Vite's dev server at ${origin} did not serve the page within ${START_TIMEOUT} ms (${last})`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

/**
 * Chromium asks every page's server for /favicon.ico. The devserver answers any path
 * with its page; Vite's server would answer 404, which the page logs as an error.
 */
function faviconPlugin(icon) {
  return {
    name: "zorv-e2e-favicon",
    configureServer(server) {
      server.middlewares.use("/favicon.ico", (_req, res) => {
        res.setHeader("Content-Type", "image/png");
        res.end(icon);
      });
    },
  };
}

/**
 * Starts Vite's dev server on a free port with the stand-in as the build's service, the
 * local picture site, and the devserver behind its /ipc and /events proxy. The settings
 * are read from the environment while the server resolves its configuration, and put
 * back right after, so that nothing else in this process sees them.
 */
async function startFrontend({ devserver, standIn, pictures }) {
  const settings = {
    VITE_ZORV_SERVICE_URL: standIn.url,
    VITE_ZORV_SERVICE_KEY: standIn.key,
    VITE_ZORV_GAME_DATA_SITE_URL: pictures.origin,
    ZORV_DEVSERVER: devserver,
  };
  const saved = Object.fromEntries(Object.keys(settings).map((name) => [name, process.env[name]]));
  Object.assign(process.env, settings);
  const icon = await readFile(join(FRONTEND, "public", "icon.png"));
  let server;
  try {
    server = await createServer({
      root: FRONTEND,
      configFile: join(FRONTEND, "vite.config.ts"),
      cacheDir: viteCacheDir(),
      logLevel: "warn",
      clearScreen: false,
      plugins: [faviconPlugin(icon)],
      // Others edit the sources while tests run: no watching, no hot updates into the page.
      server: { host: "127.0.0.1", port: 0, strictPort: false, hmr: false, watch: null },
    });
  } finally {
    for (const [name, value] of Object.entries(saved)) {
      if (value === undefined) delete process.env[name];
      else process.env[name] = value;
    }
  }
  try {
    await server.listen();
    const origin = `http://127.0.0.1:${server.httpServer.address().port}`;
    await untilServed(origin);
    return { origin, close: () => server.close() };
  } catch (err) {
    await server.close().catch(() => {});
    throw err;
  }
}

/**
 * Runs `body` with a generated history set up in the backend, a seeded stand-in and the
 * frontend served against both; `at(route)` is the address of a route of that frontend.
 * Afterwards the page is left before anything is removed, and the frontend closed, so
 * that no late write of the storage mirror (which would carry a sign-in into the next
 * test) lands after the clean-up.
 */
async function withCommunityApp({ page, url }, body) {
  const appdata = process.env.ZORV_E2E_APPDATA;
  if (!appdata) throw new Error("ZORV_E2E_APPDATA is not set");
  const game = join(appdata, "SlayTheSpire2");
  const history = join(game, "steam", "76561198000000001", "profile1", "saves", "history");
  const mirror = join(appdata, "zorv", "local_storage.json");
  const devserver = new URL(url);
  let standIn;
  let pictures;
  let frontend;
  // A mirror left by an earlier test would be restored into this page with a reload.
  await rm(mirror, { force: true });
  try {
    await page.context().unrouteAll({ behavior: "wait" });
    await mkdir(history, { recursive: true });
    await promisify(execFile)("python3", [GENERATOR, history, "--count", String(RUNS), "--seed", "11"]);
    expectEqual((await invoke(url, "initialize")).status, "ready", "one account with one profile");
    standIn = await startServiceStandIn();
    seedCommunity(standIn);
    pictures = await startPictureSite();
    frontend = await startFrontend({ devserver: devserver.origin, standIn, pictures });
    page.setDefaultTimeout(TIMEOUT);
    page.setDefaultNavigationTimeout(START_TIMEOUT);
    const token = encodeURIComponent(devserver.searchParams.get("token") ?? "");
    await body({ standIn, at: (route) => `${frontend.origin}/?token=${token}#${route}` });
  } finally {
    await page.goto("about:blank").catch(() => {});
    await frontend?.close();
    await standIn?.close();
    await pictures?.close();
    await rm(game, { recursive: true, force: true });
    await rm(join(appdata, "zorv", "config.json"), { force: true });
    await rm(mirror, { force: true });
  }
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
