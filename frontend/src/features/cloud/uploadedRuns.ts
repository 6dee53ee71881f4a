/**
 * What this installation has already sent to the service, kept in local
 * storage ("zorv_" keys are mirrored to disk by the storage backup).
 */

/** A JSON array of run keys whose upload finished. */
export const UPLOADED_RUNS_KEY = "zorv_uploaded_runs";

/**
 * Runs whose row reached the service but whose processing failed, as
 * { "<user id>/<run key>": row id }. The next upload of such a run finds its
 * row already there and must still retry the processing, which needs the id.
 */
export const UNPROCESSED_UPLOADS_KEY = "zorv_unprocessed_uploads";

export type ServiceRowId = string | number;

const isRunKey = (v: unknown): v is number => typeof v === "number" && Number.isSafeInteger(v) && v >= 0;

function readJson(key: string): unknown {
  try {
    const text = localStorage.getItem(key);
    return text === null ? null : (JSON.parse(text) as unknown);
  } catch {
    return null;
  }
}

/** The stored set; anything unreadable or of the wrong shape counts as empty, so runs are offered again. */
export function getUploadedRuns(): Set<number> {
  const stored = readJson(UPLOADED_RUNS_KEY);
  return new Set(Array.isArray(stored) ? stored.filter(isRunKey) : []);
}

/** Reads the set again right before writing, so batches running side by side keep each other's marks. */
export function markRunUploaded(runKey: number): void {
  const runs = getUploadedRuns();
  runs.add(runKey);
  localStorage.setItem(UPLOADED_RUNS_KEY, JSON.stringify([...runs]));
}

export function clearUploadedRuns(): void {
  localStorage.removeItem(UPLOADED_RUNS_KEY);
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

export function rememberUnprocessed(userId: string, runKey: number, rowId: ServiceRowId): void {
  const all = readUnprocessed();
  all[unprocessedKey(userId, runKey)] = rowId;
  localStorage.setItem(UNPROCESSED_UPLOADS_KEY, JSON.stringify(all));
}

export function forgetUnprocessed(userId: string, runKey: number): void {
  const all = readUnprocessed();
  const key = unprocessedKey(userId, runKey);
  if (!(key in all)) return;
  delete all[key];
  if (Object.keys(all).length === 0) localStorage.removeItem(UNPROCESSED_UPLOADS_KEY);
  else localStorage.setItem(UNPROCESSED_UPLOADS_KEY, JSON.stringify(all));
}
