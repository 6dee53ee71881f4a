/**
 * Every upload batch of the page announces its start and its outcome here, whoever
 * started it (the sync after sign-in, a focus or watcher sync, the onboarding dialog,
 * the account page), so the sidebar's sync line can follow the latest one.
 */

/** "stopped": the user signed out (or another signed in) before the batch was through. */
export type BatchOutcome = "done" | "error" | "stopped";

export type BatchReport =
  | { kind: "start"; id: number; userId: string }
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

/**
 * Announces a batch at once (before the caller's first await, so a caller can read the
 * id from its own listener right after starting the batch); `end` announces its outcome.
 * Ids grow with each start: a larger id is a later batch.
 */
export function announceBatch(userId: string): { id: number; end(outcome: BatchOutcome): void } {
  const id = ++lastId;
  tell({ kind: "start", id, userId });
  return { id, end: (outcome) => tell({ kind: "end", id, userId, outcome }) };
}
