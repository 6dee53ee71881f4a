// A local storage the client log has filled, for the tests of what must still be kept.
import { LOG_STORAGE_KEY, reloadLogsFromStorage, type LogEntry } from "../app/logStore";

/** jsdom's quota of a storage area: keys and values together, in UTF-16 code units. */
export const STORAGE_QUOTA = 5_000_000;

function storageUsed(): number {
  let used = 0;
  for (let i = 0; i < localStorage.length; i++) {
    const key = localStorage.key(i)!;
    if (key !== LOG_STORAGE_KEY) used += key.length + (localStorage.getItem(key)?.length ?? 0);
  }
  return used;
}

const ENTRY_MESSAGE = 1000;
const OTHER_KEY = "zorv_other";

/**
 * Fills the storage to the last code unit: first `besides` code units of other values
 * (the community caches, say), then a log of numbered entries of about a thousand
 * characters, oldest first, loaded as the page would. With nothing besides, the log
 * alone fills the storage, as an older version let it grow.
 */
export function fillStorageWithLog({ besides = 0 } = {}): LogEntry[] {
  if (besides > 0) localStorage.setItem(OTHER_KEY, "x".repeat(besides - OTHER_KEY.length));
  const target = STORAGE_QUOTA - storageUsed() - LOG_STORAGE_KEY.length;
  const entry = (i: number, size = ENTRY_MESSAGE): LogEntry => ({
    ts: new Date(Date.UTC(2026, 0, 1, 0, 0, i)).toISOString(),
    level: "ERROR",
    prefix: "Supabase",
    message: `#${i} `.padEnd(size, "x"),
  });
  const entries: LogEntry[] = [];
  let length = 1; // "[" now, and the "," before or the "]" after each entry
  for (;;) {
    const next = JSON.stringify(entry(entries.length)).length + 1;
    if (length + next > target) break;
    entries.push(entry(entries.length));
    length += next;
  }
  // The last entry is stretched to take what is left.
  const last = entries.length - 1;
  entries[last] = entry(last, ENTRY_MESSAGE + target - length);
  localStorage.setItem(LOG_STORAGE_KEY, JSON.stringify(entries));
  reloadLogsFromStorage();
  return entries;
}

/** Fills the storage to the last code unit with one value under `key`: a cache an older version let grow, say. */
export function fillStorageWith(key: string): void {
  localStorage.setItem(key, "x".repeat(STORAGE_QUOTA - storageUsed() - key.length));
}
