import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { getLogs } from "../../app/logStore";
import {
  addUserWithProfile,
  disposeClients,
  procedureCalls,
  rawRun,
  runInserts,
  runSummary,
  runsBackend,
  signIn,
  useServiceStandIn,
  type ServiceStandIn,
} from "./cloudTestSupport";
import type { ServiceClient } from "./clients";
import { NOT_CONFIGURED, SIGNED_OUT, createRunUploader, type RunUploader } from "./runUpload";
import { UNPROCESSED_UPLOADS_KEY, UPLOADED_RUNS_KEY, getUploadedRuns, markRunUploaded } from "./uploadedRuns";

const service = useServiceStandIn();
let standIn: ServiceStandIn;
let userId: string;
let uploader: RunUploader;
let client: ServiceClient;
let email = "";
let n = 0;

beforeEach(async () => {
  standIn = service();
  standIn.failProcedure("process_run_upload", null);
  // A fresh user each time, so rows left by an earlier test never count as duplicates here.
  email = `player${++n}@example.com`;
  userId = addUserWithProfile(standIn, email);
  client = await signIn(standIn, email);
  uploader = createRunUploader(client);
});
afterEach(() => disposeClients());

const rowsOf = (key: number) => standIn.tables.runs.filter((r) => r.start_time === key && r.seed === `SEED${key}`);

/**
 * Syncs the one run `key` with its row's answer held until the user has signed out:
 * the row is in, the run is not counted uploaded and its processing is left over.
 */
async function uploadWithRowHeldPastSignOut(key: number): Promise<void> {
  runsBackend([runSummary(key)]);
  const insert = standIn.holdRequests((r) => r.method === "POST" && r.path === "/rest/v1/runs");
  const logout = standIn.holdRequests((r) => r.path === "/auth/v1/logout");
  const batch = uploader.uploadPendingRuns(userId);
  await insert.held;
  const signedOut = client.auth.signOut();
  await logout.held;
  insert.release();
  logout.release();
  await expect(batch).resolves.toEqual({ uploaded: 0, failed: 0, total: 1, alreadySynced: 0 });
  await signedOut;
}

describe("uploadSingleRun", () => {
  it("inserts the record, processes the raw run with the new row's id and marks the run", async () => {
    const key = 1_700_000_000 + n;
    runsBackend([runSummary(key)]);
    await expect(uploader.uploadSingleRun(key, userId, "anonymous")).resolves.toEqual({ success: true });

    const [sent] = runInserts(standIn);
    expect(Object.keys(sent ?? {})).toEqual([
      "user_id", "seed", "character", "characters", "player_count", "ascension", "game_mode", "result", "killed_by",
      "killed_by_type", "last_act", "acts_reached", "final_hp", "final_max_hp", "final_gold", "total_gold_gained",
      "run_time", "build_id", "start_time", "visibility",
    ]);
    expect(sent).toMatchObject({ user_id: userId, start_time: key, visibility: "anonymous" });
    const [row] = rowsOf(key);
    expect(standIn.processed).toContainEqual({ runId: row?.id, userId, rawData: rawRun(key) });
    expect(getUploadedRuns().has(key)).toBe(true);
  });

  it("marks a run another installation already uploaded without inserting or processing it again", async () => {
    const key = 1_700_100_000 + n;
    runsBackend([runSummary(key)]);
    // The same run, uploaded by a second account on another machine.
    const other = addUserWithProfile(standIn, `other${n}@example.com`);
    standIn.tables.runs.push({ id: crypto.randomUUID(), user_id: other, seed: `SEED${key}`, character: "CHARACTER.SILENT", start_time: key });

    await expect(uploader.uploadSingleRun(key, userId)).resolves.toEqual({ success: true });
    expect(rowsOf(key)).toHaveLength(1);
    expect(procedureCalls(standIn)).toHaveLength(0);
    expect(getUploadedRuns().has(key)).toBe(true);
  });

  it("answers the service's refusal, logs it and leaves the run unmarked", async () => {
    const key = 1_700_200_000 + n;
    // A run file without a seed: the service refuses the record.
    runsBackend([runSummary(key, { seed: null })]);
    const result = await uploader.uploadSingleRun(key, userId);
    expect(result).toEqual({ success: false, error: 'null value in column "seed" of relation "runs" violates not-null constraint' });
    expect(getUploadedRuns().has(key)).toBe(false);
    expect(getLogs().at(-1)).toMatchObject({ level: "ERROR", prefix: "Supabase", message: expect.stringContaining("uploadSingleRun failed:") });
  });

  it("sends nothing for a user who is not the one signed in", async () => {
    const key = 1_700_250_000 + n;
    runsBackend([runSummary(key)]);
    const someoneElse = addUserWithProfile(standIn, `else${n}@example.com`);
    await expect(uploader.uploadSingleRun(key, someoneElse)).resolves.toMatchObject({ success: false, error: SIGNED_OUT });
    await client.auth.signOut();
    await expect(uploader.uploadSingleRun(key, userId)).resolves.toMatchObject({ success: false, error: SIGNED_OUT });
    expect(standIn.requests.filter((r) => r.path.startsWith("/rest/"))).toEqual([]);
    expect(getUploadedRuns().has(key)).toBe(false);
  });

  it("answers a rejected backend command as its text without calling the service", async () => {
    const key = 1_700_300_000 + n;
    runsBackend([runSummary(key)], [key]);
    await expect(uploader.uploadSingleRun(key, userId)).resolves.toEqual({
      success: false,
      error: `Failed to read /history/${key}.run: No such file or directory`,
    });
    expect(runInserts(standIn)).toHaveLength(0);
    expect(getUploadedRuns().size).toBe(0);
  });

  it("without a configured service answers at once, touching neither backend nor network", async () => {
    const fake = runsBackend([runSummary(1)]);
    const fetchSpy = vi.spyOn(globalThis, "fetch");
    await expect(createRunUploader(null).uploadSingleRun(1, userId)).resolves.toEqual({ success: false, error: NOT_CONFIGURED });
    expect(fake.calls).toHaveLength(0);
    expect(fetchSpy).not.toHaveBeenCalled();
  });
});

describe("failed processing", () => {
  it("is not marked, and the next upload retries the processing on the row already there", async () => {
    const key = 1_700_400_000 + n;
    runsBackend([runSummary(key)]);
    standIn.failProcedure("process_run_upload", "raw data rejected");

    await expect(uploader.uploadSingleRun(key, userId)).resolves.toEqual({ success: false, error: "raw data rejected" });
    expect(getUploadedRuns().has(key)).toBe(false);
    expect(getLogs().at(-1)).toMatchObject({ prefix: "Supabase", message: "process_run_upload RPC failed: raw data rejected" });

    // Still failing: still pending, and no second row.
    await expect(uploader.uploadSingleRun(key, userId)).resolves.toMatchObject({ success: false });
    standIn.failProcedure("process_run_upload", null);
    await expect(uploader.uploadPendingRuns(userId)).resolves.toEqual({ uploaded: 1, failed: 0, total: 1, alreadySynced: 0 });

    const rows = rowsOf(key);
    expect(rows).toHaveLength(1);
    expect(standIn.processed.filter((p) => p.runId === rows[0]?.id)).toHaveLength(1);
    expect(procedureCalls(standIn)).toHaveLength(3);
    expect(getUploadedRuns().has(key)).toBe(true);
  });
});

describe("overlapping batches", () => {
  it("never mark a run while another batch's processing of it is pending, nor after it failed", async () => {
    const key = 1_700_450_000 + n;
    const fake = runsBackend([runSummary(key)]);
    standIn.failProcedure("process_run_upload", "raw data rejected");
    const hold = standIn.holdRequests((r) => r.path === "/rest/v1/rpc/process_run_upload");

    // The first batch sends the run and waits on its processing; a second one
    // (say, a mode change during onboarding) starts meanwhile.
    const first = uploader.uploadPendingRuns(userId);
    await hold.held;
    const second = createRunUploader(await signIn(standIn, email)).uploadPendingRuns(userId);
    await vi.waitFor(() => expect(fake.calls.filter((c) => c.cmd === "get_all_runs")).toHaveLength(2));
    expect(getUploadedRuns().has(key)).toBe(false);
    hold.release();

    const failedOnce = { uploaded: 0, failed: 1, total: 1, alreadySynced: 0 };
    await expect(first).resolves.toEqual(failedOnce);
    await expect(second).resolves.toEqual(failedOnce);
    expect(getUploadedRuns().has(key)).toBe(false);
    expect(rowsOf(key)).toHaveLength(1);

    // The next sync still has the run pending and processes it.
    standIn.failProcedure("process_run_upload", null);
    await expect(uploader.uploadPendingRuns(userId)).resolves.toEqual({ uploaded: 1, failed: 0, total: 1, alreadySynced: 0 });
    expect(standIn.processed.filter((p) => p.runId === rowsOf(key)[0]?.id)).toHaveLength(1);
    expect(getUploadedRuns().has(key)).toBe(true);
  });
});

describe("signing out", () => {
  it("stops a batch in flight between runs: no later run is sent, none counts as failed", async () => {
    const base = 1_700_470_000 + n * 10;
    runsBackend([runSummary(base + 3), runSummary(base + 2), runSummary(base + 1)]);
    // Held, the sign-out keeps the library busy while the batch moves on to its next run.
    const logout = standIn.holdRequests((r) => r.path === "/auth/v1/logout");
    let signedOut: Promise<unknown> = Promise.resolve();
    const batch = uploader.uploadPendingRuns(userId, (done) => {
      if (done === 1) signedOut = client.auth.signOut();
    });
    await logout.held;
    logout.release();

    await expect(batch).resolves.toEqual({ uploaded: 1, failed: 0, total: 3, alreadySynced: 0 });
    await signedOut;
    expect(runInserts(standIn).map((r) => r.start_time)).toEqual([base + 3]);
    expect(procedureCalls(standIn)).toHaveLength(1);
    expect(console.warn).not.toHaveBeenCalledWith(expect.stringContaining("Failed to upload run"), expect.anything());
    expect([...getUploadedRuns()]).toEqual([base + 3]);
  });

  it("between a run's row and its processing leaves the processing to the user's next sign-in", async () => {
    const key = 1_700_480_000 + n;
    await uploadWithRowHeldPastSignOut(key);
    expect(procedureCalls(standIn)).toHaveLength(0);
    expect(localStorage.getItem(UNPROCESSED_UPLOADS_KEY)).toContain(userId);

    const again = createRunUploader(await signIn(standIn, email));
    await expect(again.uploadPendingRuns(userId)).resolves.toEqual({ uploaded: 1, failed: 0, total: 1, alreadySynced: 0 });
    expect(standIn.processed.filter((p) => p.runId === rowsOf(key)[0]?.id)).toHaveLength(1);
  });
});

describe("a row left unprocessed at sign-out", () => {
  it("is processed at its user's next sign-in, though another user's upload of the run marked it meanwhile", async () => {
    const key = 1_700_490_000 + n;
    // A's row goes in, and its answer comes only once A has signed out.
    await uploadWithRowHeldPastSignOut(key);
    const [row] = rowsOf(key);

    // B signs in on the same installation: the run is there already, and B's sync marks it.
    const other = `other${n}@example.com`;
    const otherId = addUserWithProfile(standIn, other);
    const otherUploader = createRunUploader(await signIn(standIn, other));
    await expect(otherUploader.uploadPendingRuns(otherId)).resolves.toEqual({ uploaded: 1, failed: 0, total: 1, alreadySynced: 0 });
    expect(getUploadedRuns().has(key)).toBe(true);
    expect(procedureCalls(standIn)).toHaveLength(0);

    // A comes back: A's row is processed all the same, once; the next sync has nothing left.
    const again = createRunUploader(await signIn(standIn, email));
    await expect(again.uploadPendingRuns(userId)).resolves.toEqual({ uploaded: 1, failed: 0, total: 1, alreadySynced: 0 });
    expect(standIn.processed.filter((p) => p.runId === row?.id)).toEqual([{ runId: row?.id, userId, rawData: rawRun(key) }]);
    expect(localStorage.getItem(UNPROCESSED_UPLOADS_KEY)).toBeNull();
    await expect(again.uploadPendingRuns(userId)).resolves.toEqual({ uploaded: 0, failed: 0, total: 0, alreadySynced: 1 });
  });
});

describe("uploadPendingRuns", () => {
  it("uploads the runs not yet in the set newest first, counts each outcome and reports progress", async () => {
    const base = 1_700_500_000 + n * 10;
    const runs = [runSummary(base + 4), runSummary(base + 3), runSummary(base + 2), runSummary(base + 1)];
    runsBackend(runs, [base + 2]);
    markRunUploaded(base + 3);
    const progress: [number, number][] = [];

    const result = await uploader.uploadPendingRuns(userId, (done, total) => progress.push([done, total]), "anonymous");

    expect(result).toEqual({ uploaded: 2, failed: 1, total: 3, alreadySynced: 1 });
    expect(progress).toEqual([[1, 3], [2, 3], [3, 3]]);
    expect(runInserts(standIn).map((r) => r.start_time)).toEqual([base + 4, base + 1]);
    expect(runInserts(standIn).every((r) => r.visibility === "anonymous")).toBe(true);
    expect([...getUploadedRuns()].sort()).toEqual([base + 1, base + 3, base + 4].sort());
    expect(console.warn).toHaveBeenCalledWith(`[zorv] Failed to upload run ${base + 2}:`, expect.stringContaining("Failed to read"));
  });

  it("with every run already in the set answers {0, 0, 0, n} without a service call", async () => {
    runsBackend([runSummary(11), runSummary(10)]);
    localStorage.setItem(UPLOADED_RUNS_KEY, "[10,11]");
    standIn.requests.length = 0;
    const progress = vi.fn();
    await expect(uploader.uploadPendingRuns(userId, progress)).resolves.toEqual({ uploaded: 0, failed: 0, total: 0, alreadySynced: 2 });
    expect(standIn.requests).toHaveLength(0);
    expect(progress).not.toHaveBeenCalled();
  });

  it("rejects when the local run list cannot be read", async () => {
    const fake = runsBackend([]);
    fake.invoke = () => Promise.reject("No configuration found. Please run initialization first.");
    await expect(uploader.uploadPendingRuns(userId)).rejects.toBe("No configuration found. Please run initialization first.");
  });
});
