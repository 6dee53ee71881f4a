// A character page opens at once with what it showed last for the same filter,
// if that is recent; it reads everything again anyway.

import type { Read } from "../data/read";
import { decodeRows, encodeRows } from "../data/rowCodec";
import { writeCache } from "../../../app/storageWrite";
import { CHAR_RPC_CACHE_KEY, CHAR_STATS_CACHE_KEY } from "../../../lib/storedCaches";

/** Base data of the character pages (win rates, deaths, deck sizes, damage, the metadata), and their card and relic figures. */
export { CHAR_RPC_CACHE_KEY, CHAR_STATS_CACHE_KEY };
export const CHAR_CACHE_TTL_MS = 30 * 60 * 1000;

interface CacheEntry {
  key: string;
  ts: number;
  data: unknown;
}

function isEntry(value: unknown): value is CacheEntry {
  if (typeof value !== "object" || value === null || Array.isArray(value)) return false;
  const entry = value as Record<string, unknown>;
  return typeof entry.key === "string" && typeof entry.ts === "number" && typeof entry.data === "object" && entry.data !== null;
}

/**
 * The data stored under `storageKey` for `key`, when written less than 30
 * minutes before `now`; null for another key, an old entry, or anything that
 * does not read as an entry.
 */
export function readCharacterCache<T>(storageKey: string, key: string, now: number): T | null {
  let stored: unknown;
  try {
    const text = localStorage.getItem(storageKey);
    if (text === null) return null;
    stored = decodeRows(JSON.parse(text));
  } catch {
    return null;
  }
  if (!isEntry(stored) || stored.key !== key) return null;
  const age = now - stored.ts;
  return age >= 0 && age < CHAR_CACHE_TTL_MS ? (stored.data as T) : null;
}

/**
 * Keeps one entry per storage key, its row lists encoded by column. Data of
 * which any read failed are not kept, nor data beyond the cache's budget; a
 * failed write (storage full) is logged. Either only costs the next quick start.
 */
export function writeCharacterCache(storageKey: string, key: string, read: Read<object>, now: number): void {
  if (!read.complete) return;
  writeCache(storageKey, JSON.stringify(encodeRows({ key, ts: now, data: read.value })));
}
