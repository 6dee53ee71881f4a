/**
 * Every upload batch of the page announces its start, its runs and its outcome here,
 * whoever started it (the sync after sign-in, a focus or watcher sync, the onboarding
 * dialog, the account page), so the sidebar's sync line can follow the work under way.
 */

/** "stopped": the user signed out (or another signed in) before the batch was through. */
export type BatchOutcome = "done" | "error" | "stopped";

export type BatchReport =
  | { kind: "start"; id: number; userId: string }
  /** The runs the batch is about to try, once it has read the local run list. */
  | { kind: "plan"; id: number; userId: string; runs: readonly number[] }
  /** One of those runs is through, uploaded or failed. */
  | { kind: "run"; id: number; userId: string; runKey: number }
  | { kind: "end"; id: number; userId: string; outcome: BatchOutcome };

type Listener = (report: BatchReport) => void;

const listeners = new Set<Listener>();
let lastId = 0;

export function onBatchReport(listener: Listener): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

function tell(report: BatchReport): void {
  for (const listener of [...listeners]) listener(report);
}

export interface AnnouncedBatch {
  id: number;
  plan(runs: readonly number[]): void;
  ran(runKey: number): void;
  end(outcome: BatchOutcome): void;
}

/**
 * Announces a batch at once (before the caller's first await, so a caller can read the
 * id from its own listener right after starting the batch); the rest of its reports go
 * through the answer. Ids grow with each start: a larger id is a later batch.
 */
export function announceBatch(userId: string): AnnouncedBatch {
  const id = ++lastId;
  tell({ kind: "start", id, userId });
  return {
    id,
    plan: (runs) => tell({ kind: "plan", id, userId, runs }),
    ran: (runKey) => tell({ kind: "run", id, userId, runKey }),
    end: (outcome) => tell({ kind: "end", id, userId, outcome }),
  };
}
