import type { BatchOutcome, BatchReport } from "./batchReports";
import { IDLE_UPLOAD_SYNC, type UploadSyncState } from "./UploadSyncContext";

/**
 * The upload work of one user while batches overlap (the first batch after sign-in,
 * focus and watcher syncs, the account page's): the runs the running batches set out
 * to try, and those already through. Overlapping batches try the same runs, so the
 * count goes by run, not by batch: a batch starting in the middle adds no work
 * another one already counts, and the count runs on until the last batch ends.
 */
export interface SyncWork {
  running: ReadonlySet<number>;
  runs: ReadonlySet<number>;
  through: ReadonlySet<number>;
  /** The latest batch started; the line ends as that one ended. */
  latest: number;
  latestOutcome: BatchOutcome | null;
}

export const NO_SYNC_WORK: SyncWork = { running: new Set(), runs: new Set(), through: new Set(), latest: 0, latestOutcome: null };

export function nextSyncWork(work: SyncWork, report: BatchReport): SyncWork {
  switch (report.kind) {
    case "start":
      return { ...work, running: new Set(work.running).add(report.id), latest: report.id, latestOutcome: null };
    case "plan": {
      if (!work.running.has(report.id)) return work;
      const runs = new Set(work.runs);
      const through = new Set(work.through);
      // A run planned again failed earlier in this stretch: it is tried anew.
      for (const run of report.runs) {
        runs.add(run);
        through.delete(run);
      }
      return { ...work, runs, through };
    }
    case "run":
      return work.runs.has(report.runKey) ? { ...work, through: new Set(work.through).add(report.runKey) } : work;
    case "end": {
      if (!work.running.has(report.id)) return work;
      const running = new Set(work.running);
      running.delete(report.id);
      const latestOutcome = report.id === work.latest ? report.outcome : work.latestOutcome;
      // The stretch of work is over: the next batch counts from nothing.
      if (running.size === 0) return { ...work, running, runs: new Set(), through: new Set(), latestOutcome };
      return { ...work, running, latestOutcome };
    }
  }
}

const STATUS_AFTER: Record<BatchOutcome, UploadSyncState> = {
  done: { status: "done", progress: null },
  error: { status: "error", progress: null },
  stopped: IDLE_UPLOAD_SYNC,
};

/**
 * The sidebar's line for the work: uploading with the running count while a batch
 * with runs to try is running (`shownBatch`, the first batch after sign-in, shows from
 * its start, before its runs are known); once all have ended, as the latest ended.
 * `previous` stands while only batches with nothing to try run.
 */
export function syncStateOf(work: SyncWork, shownBatch: number, previous: UploadSyncState): UploadSyncState {
  if (work.running.size === 0) return work.latestOutcome ? STATUS_AFTER[work.latestOutcome] : previous;
  if (work.runs.size > 0) return { status: "uploading", progress: { current: work.through.size, total: work.runs.size } };
  if (work.running.has(shownBatch)) return { status: "uploading", progress: null };
  return previous;
}
