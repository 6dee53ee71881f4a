// The application frame against the real backend: with one Steam account holding one
// profile the backend configures itself, so the page passes the setup screen and shows
// the title bar, the sidebar and the navigation bar. Needs ZORV_E2E_APPDATA, the
// devserver's APPDATA; every test leaves that folder as it found it.
import { mkdir, rm } from "node:fs/promises";
import { join } from "node:path";

const STEAM_ID = "76561198000000002";
const FRAME = '[data-testid="sidebar"]';

/**
 * Runs `body` with a data folder that holds one account. Afterwards the page is
 * left first, so that no late flush of the storage mirror lands after the clean-up;
 * the mirror goes too, or a language chosen here would greet the next test.
 */
async function withOneAccount(page, body) {
  const appdata = process.env.ZORV_E2E_APPDATA;
  if (!appdata) throw new Error("ZORV_E2E_APPDATA is not set");
  const game = join(appdata, "SlayTheSpire2");
  await mkdir(join(game, "steam", STEAM_ID, "profile1", "saves", "history"), { recursive: true });
  try {
    await body();
  } finally {
    await page.goto("about:blank").catch(() => {});
    await rm(game, { recursive: true, force: true });
    await rm(join(appdata, "zorv", "config.json"), { force: true });
    await rm(join(appdata, "zorv", "local_storage.json"), { force: true });
  }
}

/** Records every backend call of the page (name and arguments) from before its scripts run. */
async function recordCalls(page) {
  await page.addInitScript(() => {
    const calls = [];
    const send = window.fetch.bind(window);
    Object.defineProperty(window, "__zorvCalls", { value: calls });
    window.fetch = (input, init) => {
      const address = typeof input === "string" ? input : input instanceof URL ? input.href : input.url;
      const m = /\/ipc\/([^?#]+)/.exec(address);
      if (m) {
        let args = init?.body ?? null;
        try {
          args = JSON.parse(args);
        } catch {
          // Not JSON: keep the raw body.
        }
        calls.push({ name: decodeURIComponent(m[1]), args });
      }
      return send(input, init);
    };
  });
}

function callsOf(page, name) {
  return page.evaluate((n) => window.__zorvCalls.filter((c) => c.name === n).map((c) => c.args), name);
}

/** Waits until the page has sent `name` with exactly `args`. */
async function waitForCall(page, name, args) {
  const wanted = JSON.stringify(args);
  try {
    await page.waitForFunction(
      ([n, w]) => window.__zorvCalls.some((c) => c.name === n && JSON.stringify(c.args) === w),
      [name, wanted],
      { timeout: 10_000 },
    );
  } catch (err) {
    throw new Error(`the page never called ${name} with ${wanted}; it sent ${JSON.stringify(await callsOf(page, name))}`, { cause: err });
  }
}

async function openFrame(page, url) {
  const response = url === undefined ? await page.reload({ waitUntil: "load" }) : await page.goto(url, { waitUntil: "load" });
  if (!response?.ok()) throw new Error(`loading ${url ?? page.url()} answered HTTP ${response?.status()}`);
  try {
    await page.locator(FRAME).waitFor({ timeout: 15_000 });
  } catch (err) {
    const shown = (await page.locator("body").innerText()).slice(0, 300);
    throw new Error(`the frame never appeared; the page shows: ${shown}`, { cause: err });
  }
}

/**
 * Waits until `locator` reads `expected`. The router draws a new location as a transition,
 * after the address has already changed (and after a lazily loaded page has arrived), so a
 * read right after the address matches can still see the page before.
 */
async function expectText(locator, expected, what, timeout = 10_000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const text = (await locator.textContent())?.trim();
    if (text === expected) return;
    if (Date.now() > deadline) throw new Error(`${what}: expected "${expected}", still "${text}" after ${timeout} ms`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

const crumbs = (page) => page.locator('[data-testid="breadcrumb"] > li:not([aria-hidden])');

export const tests = [
  {
    name: "a configured backend shows the title bar, the sidebar and the navigation, and the layout titles the window",
    async run({ page, url }) {
      await withOneAccount(page, async () => {
        await recordCalls(page);
        await openFrame(page, url);
        await page.getByTestId("title-bar").waitFor();
        const sidebar = page.getByTestId("sidebar");
        // The "Global Statistics" entry also holds the chevron of its character list, which adds to its name.
        for (const name of [/^History$/, /^My Statistics$/, /^Global Statistics/, /^Account$/, /^Settings$/]) {
          await sidebar.getByRole("link", { name }).waitFor({ timeout: 5_000 });
        }

        const environment = await page.evaluate(async () => {
          const token = new URLSearchParams(location.search).get("token");
          const r = await fetch("/ipc/get_app_environment", { method: "POST", headers: { "X-Zorv-Token": token }, body: "{}" });
          return r.json();
        });
        const title = environment === "portable" ? "Zorv Beta - Portable" : "Zorv Beta";
        await waitForCall(page, "plugin:window|set_title", { label: "main", value: title });
        const version = page.getByTestId("version-label");
        await page.waitForFunction(() => document.querySelector('[data-testid="version-label"]')?.textContent !== "");
        const label = (await version.textContent())?.trim() ?? "";
        const expected = environment === "portable" ? /^v\d+\.\d+\.\d+ - Portable$/ : /^v\d+\.\d+\.\d+$/;
        if (!expected.test(label)) throw new Error(`version label "${label}" for a ${environment} copy`);

        // Moving through the sidebar feeds the frame's own history; back returns to the start.
        await expectText(crumbs(page).last(), "History", "start crumb");
        await sidebar.getByRole("link", { name: "My Statistics", exact: true }).click();
        await page.waitForURL(/#\/stats$/);
        await expectText(crumbs(page).last(), "My Statistics", "crumb on /stats");
        await page.getByRole("button", { name: "Back", exact: true }).click();
        await page.waitForURL(/#\/$/);
        await expectText(crumbs(page).last(), "History", "crumb after going back");
        if (await page.getByRole("button", { name: "Forward", exact: true }).isDisabled()) {
          throw new Error("forward is disabled right after going back");
        }
      });
    },
  },
  {
    name: "the language menu switches every text, stores the bare code and renews the tray labels",
    async run({ page, url }) {
      await withOneAccount(page, async () => {
        await recordCalls(page);
        await openFrame(page, url);
        await waitForCall(page, "set_tray_label", { minimizeLabel: "Minimize", quitLabel: "Quit" });

        await page.getByTestId("language-button").click();
        await page.getByRole("option", { name: /Deutsch/ }).click();
        const sidebar = page.getByTestId("sidebar");
        await sidebar.getByRole("link", { name: "Einstellungen", exact: true }).waitFor({ timeout: 5_000 });
        if ((await sidebar.getByRole("link", { name: "Settings", exact: true }).count()) > 0) {
          throw new Error("an English entry is left after switching to German");
        }
        await expectText(crumbs(page).last(), "Verlauf", "crumb in German");
        await expectText(page.getByTestId("language-button"), "DE", "language button");
        const stored = await page.evaluate(() => localStorage.getItem("zorv_language"));
        if (stored !== "de") throw new Error(`zorv_language holds ${JSON.stringify(stored)}, expected the bare text de`);
        await waitForCall(page, "set_tray_label", { minimizeLabel: "Minimieren", quitLabel: "Beenden" });

        // The stored choice is the starting language of the next load.
        await openFrame(page);
        await sidebar.getByRole("link", { name: "Einstellungen", exact: true }).waitFor({ timeout: 5_000 });
        await waitForCall(page, "set_tray_label", { minimizeLabel: "Minimieren", quitLabel: "Beenden" });
      });
    },
  },
];
