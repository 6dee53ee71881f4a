/**
 * What this installation has already sent to the service, kept in local
 * storage ("zorv_" keys are mirrored to disk by the storage backup).
 */
import { keepValue, readKeptValue, removeKeptValue } from "../../app/keptValues";

/** A JSON array of run keys whose upload finished. */
export const UPLOADED_RUNS_KEY = "zorv_uploaded_runs";

/**
 * Runs whose row reached the service but whose processing failed or was cut
 * short by a sign-out, as { "<user id>/<run key>": row id }. They belong to
 * that user whatever the uploaded set says (another user may upload the same
 * run meanwhile, which finds the row there and marks it), and the user's next
 * batch processes them with the id.
 */
export const UNPROCESSED_UPLOADS_KEY = "zorv_unprocessed_uploads";

export type ServiceRowId = string | number;

const isRunKey = (v: unknown): v is number => typeof v === "number" && Number.isSafeInteger(v) && v >= 0;

// A value the storage refuses (full, even after the caches and the client log
// gave way) is held for the page load: a run the service accepted is then not
// sent again at every sync, and the page says the records will not survive a
// restart.
function readJson(key: string): unknown {
  try {
    const text = readKeptValue(key);
    return text === null ? null : (JSON.parse(text) as unknown);
  } catch {
    return null;
  }
}

const writeJson = (key: string, value: unknown) => keepValue(key, JSON.stringify(value));

/** The stored set; anything unreadable or of the wrong shape counts as empty, so runs are offered again. */
export function getUploadedRuns(): Set<number> {
  const stored = readJson(UPLOADED_RUNS_KEY);
  return new Set(Array.isArray(stored) ? stored.filter(isRunKey) : []);
}

/** Reads the set again right before writing, so batches running side by side keep each other's marks. */
export function markRunUploaded(runKey: number): void {
  const runs = getUploadedRuns();
  runs.add(runKey);
  writeJson(UPLOADED_RUNS_KEY, [...runs]);
}

export function clearUploadedRuns(): void {
  removeKeptValue(UPLOADED_RUNS_KEY);
}

function readUnprocessed(): Record<string, ServiceRowId> {
  const stored = readJson(UNPROCESSED_UPLOADS_KEY);
  if (typeof stored !== "object" || stored === null || Array.isArray(stored)) return {};
  const out: Record<string, ServiceRowId> = {};
  for (const [k, v] of Object.entries(stored)) if (typeof v === "string" || typeof v === "number") out[k] = v;
  return out;
}

const unprocessedKey = (userId: string, runKey: number) => `${userId}/${runKey}`;

export function unprocessedRowId(userId: string, runKey: number): ServiceRowId | undefined {
  return readUnprocessed()[unprocessedKey(userId, runKey)];
}

/** The run keys of the user's rows still awaiting processing. */
export function unprocessedRunsOf(userId: string): Set<number> {
  const prefix = `${userId}/`;
  const runs = new Set<number>();
  for (const key of Object.keys(readUnprocessed())) {
    const rest = key.startsWith(prefix) ? key.slice(prefix.length) : "";
    if (/^\d+$/.test(rest) && isRunKey(Number(rest))) runs.add(Number(rest));
  }
  return runs;
}

export function rememberUnprocessed(userId: string, runKey: number, rowId: ServiceRowId): void {
  const all = readUnprocessed();
  all[unprocessedKey(userId, runKey)] = rowId;
  writeJson(UNPROCESSED_UPLOADS_KEY, all);
}

export function forgetUnprocessed(userId: string, runKey: number): void {
  const all = readUnprocessed();
  const key = unprocessedKey(userId, runKey);
  if (!(key in all)) return;
  delete all[key];
  if (Object.keys(all).length === 0) removeKeptValue(UNPROCESSED_UPLOADS_KEY);
  else writeJson(UNPROCESSED_UPLOADS_KEY, all);
}
