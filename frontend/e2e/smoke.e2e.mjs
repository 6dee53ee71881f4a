// The frontend against the real backend: the page loads from the devserver,
// reaches the backend through the HTTP transport and shows the frame, or the
// setup screen when the backend has no configuration to offer.
import { rm } from "node:fs/promises";
import { join } from "node:path";
import { invoke } from "./backend.mjs";
const FRAME = '[data-testid="sidebar"]';
const SETUP = '[data-testid="setup-flow"]';

/** Forgets the storage mirror earlier tests left: restoring it reloads the page once, racing a test's own steps. */
async function forgetMirror() {
  if (process.env.ZORV_E2E_APPDATA) await rm(join(process.env.ZORV_E2E_APPDATA, "zorv", "local_storage.json"), { force: true });
}

async function open(page, url) {
  const response = await page.goto(url, { waitUntil: "load" });
  if (!response?.ok()) throw new Error(`loading ${url} answered HTTP ${response?.status()}`);
  await page.locator(`${FRAME}, ${SETUP}`).first().waitFor({ timeout: 15_000 });
  return (await page.locator(FRAME).count()) > 0 ? "frame" : "setup";
}

async function storageItem(page, key) {
  return page.evaluate((k) => localStorage.getItem(k), key);
}

export const tests = [
  {
    name: "the page loads and shows the frame or the setup screen with the backend's answers",
    async run({ page, url }) {
      await forgetMirror();
      const shown = await open(page, url);
      // Waited for, not read once: a loaded machine may still show the browser's own placeholder title.
      const expected = "Zorv - Slay the Spire 2 Analytics";
      await page.waitForFunction((t) => document.title === t, expected, { timeout: 15_000 }).catch(async () => {
        throw new Error(`unexpected title "${await page.title()}"`);
      });
      if (shown === "frame") {
        await page.getByTestId("title-bar").waitFor();
        await page.getByRole("link", { name: "Settings" }).waitFor();
        return;
      }
      // With nothing configured the setup settles on one of its choice screens.
      await page.locator(`${SETUP}:not([data-screen="loading"])`).waitFor({ timeout: 15_000 });
      if ((await page.getByRole("alert").count()) > 0) {
        throw new Error(`the page shows an error: ${await page.getByRole("alert").first().textContent()}`);
      }
    },
  },
  {
    name: "a mirrored key survives the loss of the browser storage, restored with one reload",
    async run({ page, url }) {
      await forgetMirror();
      await open(page, url);
      await page.evaluate(() => localStorage.setItem("zorv_e2e_marker", "kept"));
      // The mirror is written a moment later, once for a burst of changes: wait until the
      // backend holds the key.
      const deadline = Date.now() + 15_000;
      while ((await invoke(url, "load_local_storage"))?.zorv_e2e_marker !== "kept") {
        if (Date.now() > deadline) throw new Error("the mirror never took the key");
        await page.waitForTimeout(100);
      }
      // Wipe the storage from outside the page, as deleting the web view's data folder would,
      // so the page's own wrappers never see it and the mirror keeps the key.
      const cdp = await page.context().newCDPSession(page);
      await cdp.send("Storage.clearDataForOrigin", { origin: new URL(url).origin, storageTypes: "local_storage" });
      if ((await storageItem(page, "zorv_e2e_marker")) !== null) throw new Error("the browser storage was not wiped");
      await page.reload({ waitUntil: "load" });
      await page.waitForFunction(() => localStorage.getItem("zorv_e2e_marker") === "kept", null, { timeout: 15_000 });
      await open(page, page.url());
      await page.evaluate(() => localStorage.removeItem("zorv_e2e_marker"));
      await page.waitForTimeout(300);
    },
  },
  {
    name: "a close request with no stored choice is acknowledged and shows the close dialog",
    async run({ page, url }) {
      await forgetMirror();
      // A choice an earlier test stored would answer the request at once (quitting ends the server).
      if (process.env.ZORV_E2E_APPDATA) await rm(join(process.env.ZORV_E2E_APPDATA, "zorv", "update_prefs.json"), { force: true });
      await open(page, url);
      const calls = [];
      page.on("request", (r) => {
        const m = /\/ipc\/([^?]+)/.exec(r.url());
        if (m) calls.push(decodeURIComponent(m[1]));
      });
      // Delivered as the backend delivers it; needs a data folder with no stored close behaviour.
      await page.evaluate(() => window.__ZORV_IPC__.dispatchEvent("close-requested", null));
      await page.getByRole("dialog").filter({ hasText: "Close Zorv?" }).waitFor({ timeout: 10_000 });
      const order = calls.filter((c) => c === "ack_close_request" || c === "get_close_behavior");
      if (order.join() !== "ack_close_request,get_close_behavior") throw new Error(`close handling called ${calls.join(", ")}`);
    },
  },
];
