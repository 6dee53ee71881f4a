import { describe, expect, it } from "vitest";
import type { BatchReport } from "./batchReports";
import { NO_SYNC_WORK, nextSyncWork, syncStateOf } from "./syncWork";
import { IDLE_UPLOAD_SYNC, type UploadSyncState } from "./UploadSyncContext";

const u = "user";
const start = (id: number): BatchReport => ({ kind: "start", id, userId: u });
const plan = (id: number, ...runs: number[]): BatchReport => ({ kind: "plan", id, userId: u, runs });
const ran = (id: number, runKey: number): BatchReport => ({ kind: "run", id, userId: u, runKey });
const end = (id: number, outcome: "done" | "error" | "stopped"): BatchReport => ({ kind: "end", id, userId: u, outcome });

/** The line after each report, batch 1 being the first batch after sign-in. */
function lines(reports: BatchReport[], before: UploadSyncState = IDLE_UPLOAD_SYNC): string[] {
  let work = NO_SYNC_WORK;
  let state = before;
  return reports.map((report) => {
    work = nextSyncWork(work, report);
    state = syncStateOf(work, 1, state);
    return state.progress ? `${state.status} ${state.progress.current}/${state.progress.total}` : state.status;
  });
}

describe("the sync line over overlapping batches", () => {
  it.each<[string, BatchReport[], string[]]>([
    [
      "a focus sync in the middle of the first batch: the count runs on to the end",
      [start(1), plan(1, 30, 20, 10), ran(1, 30), start(2), plan(2, 20, 10), ran(1, 20), ran(2, 20), end(2, "done"), ran(1, 10), end(1, "done")],
      ["uploading", "uploading 0/3", "uploading 1/3", "uploading 1/3", "uploading 1/3", "uploading 2/3", "uploading 2/3", "uploading 2/3", "uploading 3/3", "done"],
    ],
    [
      "a run that failed, tried again by a later batch, counts once it is through again",
      [start(1), plan(1, 20, 10), ran(1, 20), ran(1, 10), start(2), plan(2, 10), end(1, "error"), ran(2, 10), end(2, "done")],
      ["uploading", "uploading 0/2", "uploading 1/2", "uploading 2/2", "uploading 2/2", "uploading 1/2", "uploading 1/2", "uploading 2/2", "done"],
    ],
    [
      "a later batch ending first: the line ends as the latest one did, once all are through",
      [start(1), plan(1, 10), start(2), plan(2, 10), end(2, "error"), ran(1, 10), end(1, "done")],
      ["uploading", "uploading 0/1", "uploading 0/1", "uploading 0/1", "uploading 0/1", "uploading 1/1", "error"],
    ],
  ])("%s", (_name, reports, expected) => {
    expect(lines(reports)).toEqual(expected);
  });

  it("a batch with nothing to try leaves the line as it was; one with runs counts from nothing", () => {
    const failed: UploadSyncState = { status: "error", progress: null };
    expect(lines([start(5), plan(5), end(5, "done")], failed)).toEqual(["error", "error", "done"]);
    expect(lines([start(5), plan(5, 40), ran(5, 40), end(5, "stopped")], failed)).toEqual(["error", "uploading 0/1", "uploading 1/1", "idle"]);
  });
});
