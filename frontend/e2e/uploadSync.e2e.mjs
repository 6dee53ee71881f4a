// The upload sync in the real frontend with a service stand-in: the sidebar's sync line
// follows the latest batch (a failed first batch, then a successful "Sync runs now") and
// keeps its count when a focus sync starts during the first batch; signing out during a
// batch stops it between runs, so no run goes to the service with the publishable key
// (which the service refuses, and the page would log), and a row left unprocessed is
// processed at its user's next sign-in though another user synced the run meanwhile; a
// storage the client log or the community caches have filled keeps the sign-in and the
// upload records, and one full of what cannot give way says on the account page what
// will not survive a restart.
// Needs ZORV_E2E_APPDATA.
import { writeFile } from "node:fs/promises";
import { join } from "node:path";
import { expectEqual } from "./backend.mjs";
import { takeConsoleErrors } from "./harness.mjs";
import { runFile } from "./runFile.mjs";
import { signIn, TIMEOUT, withServiceApp } from "./serviceFixture.mjs";

const EMAIL = "sync.player@example.com";
const HANDLE = "SyncPlayer";
const PASSWORD = "correct horse";
const RUNS = [1741000300, 1741000200, 1741000100];


const history = (dir) => Promise.all(RUNS.map((key) => writeFile(join(dir, `${key}.run`), runFile(key, { acts: ["ACT.OVERGROWTH"], ascension: 0, seed: `E2ESYNC${key}` }))));

function addSharingPlayer(standIn, email, handle) {
  const id = standIn.addUser({ email, password: PASSWORD });
  standIn.tables.profiles.push({ id, handle, upload_mode: "public", onboarding_completed: true, created_at: new Date().toISOString() });
  return id;
}

const seedSharingPlayer = (standIn) => addSharingPlayer(standIn, EMAIL, HANDLE);

const PLAYER = { email: EMAIL, password: PASSWORD, handle: HANDLE };
const OTHER = { email: "other.player@example.com", password: PASSWORD, handle: "OtherPlayer" };

/** Signs the player in with the first request `matches` takes held on its way; answers once it is held. */
async function signInHolding(page, at, standIn, matches) {
  const held = standIn.holdRequests(matches);
  await signIn(page, at, PLAYER);
  await held.held;
  return held;
}

/** Signs out with the sign-out request held on its way to the service; answers once it is held. */
async function signOutHolding(page, standIn) {
  const logout = standIn.holdRequests((r) => r.path === "/auth/v1/logout");
  await page.getByRole("button", { name: "Sign out" }).click();
  await logout.held;
  return logout;
}

/**
 * Fills the frontend's storage with a client log as a long-used installation brings it:
 * entries of a thousand characters up to the last one the quota takes, that one stretched
 * to the last character. It is written from another page of the frontend's origin, so the
 * frontend starts with it, and its tries do not go to the storage mirror one by one.
 */
async function fillStorageWithLog(page, at) {
  await page.goto(`${new URL(at("/")).origin}/favicon.ico`);
  await page.evaluate(() => {
    const entry = (i, size = 1000) => JSON.stringify({ ts: new Date(Date.UTC(2026, 0, 1, 0, 0, i)).toISOString(), level: "ERROR", prefix: "Supabase", message: `#${i} `.padEnd(size, "x") });
    const entries = [];
    const fits = (text) => {
      try {
        localStorage.setItem("zorv_logs", text);
        return true;
      } catch {
        return false;
      }
    };
    /** The largest n in [lo, hi) for which make(n) is stored; lo must fit. */
    const largest = (lo, hi, make) => {
      while (hi - lo > 1) {
        const mid = Math.floor((lo + hi) / 2);
        if (fits(make(mid))) lo = mid;
        else hi = mid;
      }
      return lo;
    };
    for (let i = 0; i < 20_000; i++) entries.push(entry(i));
    const list = (n, last) => `[${[...entries.slice(0, n), ...(last ? [last] : [])].join(",")}]`;
    const n = largest(0, entries.length, (k) => list(k));
    if (!fits(list(n, entry(n, 0)))) {
      fits(list(n));
      return;
    }
    const size = largest(0, 1000, (k) => list(n, entry(n, k)));
    if (!fits(list(n, entry(n, size)))) throw new Error("the filled log does not fit");
  });
}

/**
 * Fills the frontend's storage to the last character with one value under `key`, written
 * from another page of the frontend's origin as `fillStorageWithLog` does.
 */
async function fillStorageWithValue(page, at, key) {
  await page.goto(`${new URL(at("/")).origin}/favicon.ico`);
  await page.evaluate((key) => {
    const fits = (n) => {
      try {
        localStorage.setItem(key, JSON.stringify("x".repeat(n)));
        return true;
      } catch {
        return false;
      }
    };
    let lo = 0;
    let hi = 8 * 1024 * 1024;
    while (hi - lo > 1) {
      const mid = Math.floor((lo + hi) / 2);
      if (fits(mid)) lo = mid;
      else hi = mid;
    }
    if (!fits(lo) || fits(lo + 1)) throw new Error("the storage is not full");
  }, key);
}

const NOT_KEPT = {
  signIn: "Your sign-in could not be saved on this computer",
  records: "The list of your uploaded runs could not be saved on this computer",
};

/** Waits for `condition` (checked every 50 ms) until the test's time-out. */
async function until(condition, what) {
  const deadline = Date.now() + TIMEOUT;
  while (!condition()) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for: ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

const inserts = (standIn) => standIn.requests.filter((r) => r.method === "POST" && r.path === "/rest/v1/runs");

/** Requests that carried a run with the publishable key in place of a sign-in. */
const anonymousUploads = (standIn) =>
  standIn.requests.filter(
    (r) => (r.path === "/rest/v1/runs" || r.path === "/rest/v1/rpc/process_run_upload") && r.headers.authorization === `Bearer ${standIn.key}`,
  );

export const tests = [
  {
    name: "the sidebar's 'Sync failed' goes once 'Sync runs now' has uploaded every run",
    async run({ page, url }) {
      await withServiceApp({ page, url }, { history, seed: seedSharingPlayer }, async ({ standIn, at }) => {
        // The failed first batch is the point here: its error lines are checked, not counted as faults.
        const errors = takeConsoleErrors(page);
        standIn.failProcedure("process_run_upload", "raw data rejected");
        await signIn(page, at, PLAYER);
        const failedLine = page.getByRole("alert").filter({ hasText: "Sync failed" });
        await failedLine.waitFor({ timeout: TIMEOUT });

        standIn.failProcedure("process_run_upload", null);
        await page.getByRole("button", { name: "Sync runs now" }).click();
        await page.getByText("3 uploaded,").waitFor({ timeout: TIMEOUT });
        await failedLine.waitFor({ state: "detached", timeout: TIMEOUT });
        expectEqual(standIn.processed.length, RUNS.length, "runs processed by the service");
        if (!errors.some((e) => e.includes("process_run_upload RPC failed: raw data rejected"))) throw new Error(`the failure was not logged: ${JSON.stringify(errors)}`);
        const stray = errors.filter((e) => !e.startsWith("[Supabase]") && !e.startsWith("Failed to load resource"));
        if (stray.length > 0) throw new Error(`errors besides the failed processing:\n    ${stray.join("\n    ")}`);
      });
    },
  },
  {
    name: "signing out during the first batch stops it between runs: no run goes with the publishable key",
    async run({ page, url }) {
      await withServiceApp({ page, url }, { history, seed: seedSharingPlayer }, async ({ standIn, at }) => {
        const processing = await signInHolding(page, at, standIn, (r) => r.path === "/rest/v1/rpc/process_run_upload");
        // Held, the sign-out keeps the service library busy while the batch reaches its next run.
        const logout = await signOutHolding(page, standIn);
        processing.release();
        await until(() => standIn.processed.length === 1, "the run under way processed");
        logout.release();
        await page.getByRole("button", { name: "Sign in", exact: true }).waitFor({ timeout: TIMEOUT });

        // Signed in again, the first batch sends the two runs left behind, as the user.
        await signIn(page, at, PLAYER);
        await until(() => standIn.processed.length === RUNS.length, "every run processed after signing in again");
        expectEqual(inserts(standIn).length, RUNS.length, "runs sent");
        expectEqual(anonymousUploads(standIn).length, 0, "runs sent with the publishable key");
      });
    },
  },
  {
    name: "a focus sync during the first batch leaves the sidebar's count running on",
    async run({ page, url }) {
      await withServiceApp({ page, url }, { history, seed: seedSharingPlayer }, async ({ standIn, at }) => {
        const processing = await signInHolding(page, at, standIn, (r) => r.path === "/rest/v1/rpc/process_run_upload");
        await page.evaluate(() => window.dispatchEvent(new Event("focus")));
        await until(() => standIn.requests.filter((r) => r.path === "/rest/v1/rpc/process_run_upload").length === 1, "the first run's processing");
        // The second run waits on its way in while the first one's processing answers.
        const second = standIn.holdRequests((r) => r.path === "/rest/v1/runs" && r.bodyText.includes(`"start_time":${RUNS[1]}`));
        processing.release();
        await second.held;
        await page.getByRole("status").filter({ hasText: "Syncing 1/3" }).waitFor({ timeout: TIMEOUT });
        second.release();
        await until(() => standIn.processed.length === RUNS.length, "every run processed");
        await page.getByRole("status").filter({ hasText: "Syncing" }).waitFor({ state: "detached", timeout: TIMEOUT });
        expectEqual(inserts(standIn).length, RUNS.length, "runs sent");
      });
    },
  },
  {
    name: "a row left unprocessed at sign-out is processed at its user's next sign-in, though another user synced the run meanwhile",
    async run({ page, url }) {
      let first;
      const seed = (standIn) => {
        first = seedSharingPlayer(standIn);
        addSharingPlayer(standIn, OTHER.email, OTHER.handle);
      };
      await withServiceApp({ page, url }, { history, seed }, async ({ standIn, at }) => {
        // The first run's row goes in, and its answer comes once the user has signed out.
        const insert = await signInHolding(page, at, standIn, (r) => r.method === "POST" && r.path === "/rest/v1/runs");
        const logout = await signOutHolding(page, standIn);
        insert.release();
        await until(() => standIn.tables.runs.length === 1, "the first run's row stored");
        logout.release();
        await page.getByRole("button", { name: "Sign in", exact: true }).waitFor({ timeout: TIMEOUT });
        const row = standIn.tables.runs[0];
        expectEqual(row.user_id, first, "the row's user");
        expectEqual(standIn.processed.length, 0, "runs processed before the other user signs in");

        // Another user of this installation syncs: the first run is there already, and is marked.
        await signIn(page, at, OTHER);
        await until(() => standIn.processed.length === RUNS.length - 1, "the other user's runs processed");
        await page.getByRole("button", { name: "Sign out" }).click();
        await page.getByRole("button", { name: "Sign in", exact: true }).waitFor({ timeout: TIMEOUT });

        await signIn(page, at, PLAYER);
        await until(() => standIn.processed.some((p) => p.runId === row.id), "the first user's row processed");
        expectEqual(standIn.processed.filter((p) => p.runId === row.id).length, 1, "times the row was processed");
        expectEqual(anonymousUploads(standIn).length, 0, "runs sent with the publishable key");
      });
    },
  },
  {
    name: "with the storage filled by the client log, each run is sent once and reported uploaded, and the sign-in survives a reload",
    async run({ page, url }) {
      await withServiceApp({ page, url }, { history, seed: seedSharingPlayer }, async ({ standIn, at }) => {
        await fillStorageWithLog(page, at);
        await signIn(page, at, PLAYER);
        await until(() => standIn.processed.length === RUNS.length, "every run processed");

        await page.getByRole("button", { name: "Sync runs now" }).click();
        await page.getByText("0 uploaded,").waitFor({ timeout: TIMEOUT });
        await page.getByText("3 runs already synced").waitFor({ timeout: TIMEOUT });
        await page.evaluate(() => window.dispatchEvent(new Event("focus")));
        expectEqual(await page.getByRole("alert").filter({ hasText: "Sync failed" }).count(), 0, "'Sync failed' lines");

        await page.reload();
        await page.getByText(HANDLE, { exact: true }).waitFor({ timeout: TIMEOUT });
        await page.getByRole("button", { name: "Sync runs now" }).waitFor({ timeout: TIMEOUT });
        expectEqual(inserts(standIn).length, RUNS.length, "runs sent");
        expectEqual(standIn.processed.length, RUNS.length, "runs processed");
      });
    },
  },
  {
    name: "with the storage filled by the community caches, the sign-in and the upload records are kept: each run is sent once, and the sign-in survives a reload",
    async run({ page, url }) {
      await withServiceApp({ page, url }, { history, seed: seedSharingPlayer }, async ({ standIn, at }) => {
        await fillStorageWithValue(page, at, "zorv_community_stats_v4");
        await signIn(page, at, PLAYER);
        await until(() => standIn.processed.length === RUNS.length, "every run processed");
        expectEqual(await page.getByRole("alert").filter({ hasText: NOT_KEPT.signIn }).count(), 0, "notices of a sign-in not kept");

        await page.reload();
        await page.getByText(HANDLE, { exact: true }).waitFor({ timeout: TIMEOUT });
        await page.getByRole("button", { name: "Sync runs now" }).click();
        await page.getByText("3 runs already synced").waitFor({ timeout: TIMEOUT });
        expectEqual(inserts(standIn).length, RUNS.length, "runs sent");
      });
    },
  },
  {
    name: "with the storage full of what cannot give way, the user stays signed in for the visit, and the account page says the sign-in and the upload records will not survive a restart",
    async run({ page, url }) {
      await withServiceApp({ page, url }, { history, seed: seedSharingPlayer }, async ({ standIn, at }) => {
        // The service's refusals of the full storage are expected here; any other error line is a fault.
        const errors = takeConsoleErrors(page);
        await fillStorageWithValue(page, at, "zorv:e2e_filler");
        await signIn(page, at, PLAYER);
        await page.getByRole("alert").filter({ hasText: NOT_KEPT.signIn }).waitFor({ timeout: TIMEOUT });
        await until(() => standIn.processed.length === RUNS.length, "every run processed");
        await page.getByRole("alert").filter({ hasText: NOT_KEPT.records }).waitFor({ timeout: TIMEOUT });

        await page.getByRole("button", { name: "Sync runs now" }).click();
        await page.getByText("3 runs already synced").waitFor({ timeout: TIMEOUT });
        expectEqual(inserts(standIn).length, RUNS.length, "runs sent");
        const stray = errors.filter((e) => !/^\[Supabase\] Storing \S+ failed/.test(e));
        if (stray.length > 0) throw new Error(`errors besides the refused writes:\n    ${stray.join("\n    ")}`);
      });
    },
  },
];
