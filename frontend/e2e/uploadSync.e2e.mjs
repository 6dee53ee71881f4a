// The upload sync in the real frontend with a service stand-in: the sidebar's sync line
// follows the latest batch (a failed first batch, then a successful "Sync runs now"),
// and signing out during a batch stops it between runs, so no run goes to the service
// with the publishable key (which the service refuses, and the page would log).
// Needs ZORV_E2E_APPDATA.
import { writeFile } from "node:fs/promises";
import { join } from "node:path";
import { expectEqual } from "./backend.mjs";
import { runFile } from "./runFile.mjs";
import { signIn, TIMEOUT, withServiceApp } from "./serviceFixture.mjs";

const EMAIL = "sync.player@example.com";
const HANDLE = "SyncPlayer";
const PASSWORD = "correct horse";
const RUNS = [1741000300, 1741000200, 1741000100];


const history = (dir) => Promise.all(RUNS.map((key) => writeFile(join(dir, `${key}.run`), runFile(key, { acts: ["ACT.OVERGROWTH"], ascension: 0, seed: `E2ESYNC${key}` }))));

function seedSharingPlayer(standIn) {
  const id = standIn.addUser({ email: EMAIL, password: PASSWORD });
  standIn.tables.profiles.push({ id, handle: HANDLE, upload_mode: "public", onboarding_completed: true, created_at: new Date().toISOString() });
}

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
        const errors = [];
        page.removeAllListeners("console");
        page.on("console", (msg) => {
          if (msg.type() === "error") errors.push(msg.text());
        });
        standIn.failProcedure("process_run_upload", "raw data rejected");
        await signIn(page, at, { email: EMAIL, password: PASSWORD, handle: HANDLE });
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
        const processing = standIn.holdRequests((r) => r.path === "/rest/v1/rpc/process_run_upload");
        await signIn(page, at, { email: EMAIL, password: PASSWORD, handle: HANDLE });
        await processing.held;
        // Held, the sign-out keeps the service library busy while the batch reaches its next run.
        const logout = standIn.holdRequests((r) => r.path === "/auth/v1/logout");
        await page.getByRole("button", { name: "Sign out" }).click();
        await logout.held;
        processing.release();
        await until(() => standIn.processed.length === 1, "the run under way processed");
        logout.release();
        await page.getByRole("button", { name: "Sign in", exact: true }).waitFor({ timeout: TIMEOUT });

        // Signed in again, the first batch sends the two runs left behind, as the user.
        await signIn(page, at, { email: EMAIL, password: PASSWORD, handle: HANDLE });
        await until(() => standIn.processed.length === RUNS.length, "every run processed after signing in again");
        expectEqual(inserts(standIn).length, RUNS.length, "runs sent");
        expectEqual(anonymousUploads(standIn).length, 0, "runs sent with the publishable key");
      });
    },
  },
];
