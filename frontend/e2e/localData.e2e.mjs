// Clearing the local data from the settings page, against the real backend and its
// storage mirror: the page storage is emptied, and what the mirror holds (language,
// sidebar, sign-in) comes back at the reload, as the page promises. Needs
// ZORV_E2E_APPDATA, the devserver's APPDATA; the folder is left as it was found.
import { mkdir, readFile, rm } from "node:fs/promises";
import { join } from "node:path";

const STEAM_ID = "76561198000000003";
const TIMEOUT = 15_000;

async function withOneAccount(page, body) {
  const appdata = process.env.ZORV_E2E_APPDATA;
  if (!appdata) throw new Error("ZORV_E2E_APPDATA is not set");
  const game = join(appdata, "SlayTheSpire2");
  const mirror = join(appdata, "zorv", "local_storage.json");
  await rm(mirror, { force: true });
  await mkdir(join(game, "steam", STEAM_ID, "profile1", "saves", "history"), { recursive: true });
  try {
    await body(mirror);
  } finally {
    // The page goes first, so that no late write of the mirror lands after the clean-up.
    await page.goto("about:blank").catch(() => {});
    await rm(game, { recursive: true, force: true });
    await rm(join(appdata, "zorv", "config.json"), { force: true });
    await rm(mirror, { force: true });
  }
}

async function readMirror(file) {
  try {
    return JSON.parse(await readFile(file, "utf8"));
  } catch {
    return {};
  }
}

/** Waits until the mirror file holds `key` with `value`; the page writes it after each change. */
async function untilMirrored(file, key, value) {
  const deadline = Date.now() + TIMEOUT;
  let held;
  while ((held = (await readMirror(file))[key]) !== value) {
    if (Date.now() > deadline) throw new Error(`the storage mirror holds ${key} = ${JSON.stringify(held)}, expected ${JSON.stringify(value)}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

export const tests = [
  {
    name: "clearing the local data keeps the language and the sidebar through the reload",
    async run({ page, url }) {
      await withOneAccount(page, async (mirror) => {
        await page.goto(url, { waitUntil: "load" });
        const sidebar = page.getByTestId("sidebar");
        await page.getByTestId("language-button").click();
        await page.getByRole("option", { name: /Deutsch/ }).click();
        await sidebar.getByRole("link", { name: "Einstellungen", exact: true }).click();
        await page.getByRole("button", { name: "Seitenleiste einklappen" }).click();
        // A page key, which is not mirrored and must be gone after the clear.
        await page.evaluate(() => localStorage.setItem("zorv:e2e_page_key", "1"));
        await untilMirrored(mirror, "zorv_language", "de");
        await untilMirrored(mirror, "zorv_sidebar_collapsed", "true");

        await page.getByRole("button", { name: "Lokale Daten löschen" }).click();
        const reloaded = page.waitForEvent("load", { timeout: TIMEOUT });
        await page.getByRole("button", { name: "Zum Bestätigen erneut klicken" }).click();
        await reloaded;

        // The restore may reload once more; the state to reach is the stored one, in German.
        try {
          await page.waitForFunction(
            () => localStorage.getItem("zorv_language") === "de" && localStorage.getItem("zorv_sidebar_collapsed") === "true",
            null,
            { timeout: TIMEOUT },
          );
        } catch (err) {
          const stored = await page.evaluate(() => JSON.stringify({ ...localStorage })).catch(() => "unreadable");
          throw new Error(`after the reload the storage holds ${stored}; the mirror ${JSON.stringify(await readMirror(mirror))}`, { cause: err });
        }
        try {
          await page.getByRole("button", { name: "Seitenleiste ausklappen" }).waitFor({ timeout: TIMEOUT });
          await page.getByRole("link", { name: "Einstellungen", exact: true }).waitFor({ timeout: TIMEOUT });
        } catch (err) {
          const shown = await page.locator("body").innerText().catch(() => "unreadable");
          const stored = await page.evaluate(() => JSON.stringify({ ...localStorage })).catch(() => "unreadable");
          throw new Error(`the reloaded page shows ${JSON.stringify(shown.slice(0, 300))} with the storage ${stored}`, { cause: err });
        }
        const pageKey = await page.evaluate(() => localStorage.getItem("zorv:e2e_page_key"));
        if (pageKey !== null) throw new Error(`the page key survived the clear: ${pageKey}`);
        const kept = await readMirror(mirror);
        if (kept.zorv_language !== "de") throw new Error(`the mirror lost the language: ${JSON.stringify(kept)}`);
      });
    },
  },
];
