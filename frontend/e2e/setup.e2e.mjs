// The first-run setup and the settings page against the real backend, on fixture folders
// built in the devserver's APPDATA (ZORV_E2E_APPDATA). Folder choices go through the
// devserver's dialog double, which answers what the test set before the click.
import { copyFile, mkdir, mkdtemp, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { invoke, expectEqual } from "./backend.mjs";

const FRAME = '[data-testid="sidebar"]';
const RUN_FIXTURES = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "tests", "fixtures", "runfile");
const RUN_FILES = ["1741234567.run", "1741299999.run"];

const answerDialogWith = (url, path) => invoke(url, "devserver:set_dialog_answer", { path });

/** A folder holding the first `count` fixture run files. */
async function runFolder(path, count) {
  await mkdir(path, { recursive: true });
  for (const name of RUN_FILES.slice(0, count)) await copyFile(join(RUN_FIXTURES, name), join(path, name));
  return path;
}

/**
 * The devserver's data folder with the given accounts ({steamId: {profile: runCount}}) and a
 * scratch folder for custom run folders; `cleanup` leaves the backend unconfigured again.
 */
async function fixture(accounts) {
  const appdata = process.env.ZORV_E2E_APPDATA;
  if (!appdata) throw new Error("ZORV_E2E_APPDATA is not set");
  const game = join(appdata, "SlayTheSpire2");
  const configFile = join(appdata, "zorv", "config.json");
  const scratch = await mkdtemp(join(tmpdir(), "zorv-setup-e2e-"));
  const history = (steamId, profile) => join(game, "steam", steamId, profile, "saves", "history");
  for (const [steamId, profiles] of Object.entries(accounts)) {
    for (const [profile, count] of Object.entries(profiles)) await runFolder(history(steamId, profile), count);
  }
  return {
    scratch,
    history,
    storedConfig: async () => JSON.parse(await readFile(configFile, "utf8")),
    async cleanup(url) {
      await answerDialogWith(url, null).catch(() => {});
      await rm(game, { recursive: true, force: true });
      await rm(configFile, { force: true });
      await rm(scratch, { recursive: true, force: true });
    },
  };
}

async function open(page, url) {
  const response = await page.goto(url, { waitUntil: "load" });
  if (!response?.ok()) throw new Error(`loading ${url} answered HTTP ${response?.status()}`);
}

const frame = (page) => page.locator(FRAME).waitFor({ timeout: 20_000 });

export const tests = [
  {
    name: "one account with one profile goes straight to the frame",
    async run({ page, url }) {
      const data = await fixture({ "76561198000000001": { profile1: 2 } });
      try {
        const screens = [];
        await page.exposeFunction("__zorvSetupScreen", (s) => screens.push(s));
        await page.addInitScript(() => {
          new MutationObserver(() => {
            const s = document.querySelector("[data-testid=setup-flow]")?.getAttribute("data-screen");
            if (s) window.__zorvSetupScreen(s);
          }).observe(document, { subtree: true, childList: true, attributes: true });
        });
        await open(page, url);
        await frame(page);
        if (screens.some((s) => s !== "loading")) throw new Error(`the setup showed ${screens.join(", ")}`);
        expectEqual(await data.storedConfig(), { steam_id: "76561198000000001", profile: "profile1" }, "config.json");
      } finally {
        await data.cleanup(url);
      }
    },
  },
  {
    name: "with two accounts the user picks one and reaches the frame",
    async run({ page, url }) {
      const data = await fixture({ "76561198000000001": { profile1: 1 }, "76561198000000002": { profile2: 2 } });
      try {
        await open(page, url);
        await page.getByText("Multiple Steam accounts detected. Choose one:").waitFor({ timeout: 15_000 });
        await page.getByRole("button", { name: /76561198000000002/ }).click();
        await frame(page);
        expectEqual(await data.storedConfig(), { steam_id: "76561198000000002", profile: "profile2" }, "config.json");
      } finally {
        await data.cleanup(url);
      }
    },
  },
  {
    name: "with no account the user picks a folder through the dialog and reaches the frame",
    // A folder the backend refuses is left to the unit tests: the devserver answers a
    // refused command with HTTP 400, which Chromium logs as a console error.
    async run({ page, url }) {
      const data = await fixture({});
      try {
        const good = await runFolder(join(data.scratch, "runs"), 2);
        await open(page, url);
        const browse = page.getByRole("button", { name: "Browse for .run folder..." });
        await browse.waitFor({ timeout: 15_000 });
        await page.getByText("No Steam Installation Found").waitFor();

        await answerDialogWith(url, good);
        await browse.click();
        await frame(page);
        expectEqual(await data.storedConfig(), { steam_id: "", profile: "", custom_history_path: good }, "config.json");
      } finally {
        await data.cleanup(url);
      }
    },
  },
  {
    name: "the settings page shows the run folder, switches to a custom folder and back to auto-detect",
    async run({ page, url }) {
      const data = await fixture({ "76561198000000001": { profile1: 2 } });
      try {
        const custom = await runFolder(join(data.scratch, "custom"), 1);
        await open(page, url);
        await frame(page);
        await page.getByRole("link", { name: "Settings" }).click();
        const card = page.getByTestId("settings-data-source");
        const path = card.getByTestId("settings-path");
        const count = card.getByTestId("settings-file-count");
        const mode = card.getByTestId("settings-mode");

        await path.filter({ hasText: data.history("76561198000000001", "profile1") }).waitFor({ timeout: 10_000 });
        await count.filter({ hasText: /^2 \.run files detected$/ }).waitFor();
        await card.getByTestId("settings-steam-id").filter({ hasText: "76561198000000001" }).waitFor();

        await answerDialogWith(url, custom);
        await card.getByRole("button", { name: "Browse..." }).click();
        await card.getByText("Configuration saved.").waitFor({ timeout: 10_000 });
        await mode.filter({ hasText: "Custom path" }).waitFor();
        await path.filter({ hasText: custom }).waitFor();
        await count.filter({ hasText: /^1 \.run file detected$/ }).waitFor();
        if ((await card.getByTestId("settings-steam-id").count()) > 0) throw new Error("a custom folder still shows the Steam ID row");
        expectEqual(await data.storedConfig(), { steam_id: "", profile: "", custom_history_path: custom }, "config.json after browsing");

        await card.getByRole("button", { name: "Reset to auto-detect" }).click();
        await mode.filter({ hasText: "Auto-detected" }).waitFor({ timeout: 10_000 });
        await path.filter({ hasText: data.history("76561198000000001", "profile1") }).waitFor();
        await count.filter({ hasText: /^2 \.run files detected$/ }).waitFor();
        if ((await card.getByRole("button", { name: "Reset to auto-detect" }).count()) > 0) throw new Error("the reset button stayed");
        expectEqual(await data.storedConfig(), { steam_id: "76561198000000001", profile: "profile1" }, "config.json after the reset");
      } finally {
        await data.cleanup(url);
      }
    },
  },
];
