import type { Read } from "./read";
import { decodeRows, encodeRows } from "./rowCodec";
import { writeCache } from "../../../app/storageWrite";
import { COMPARE_CACHE_KEY, cacheBudget } from "../../../lib/storedCaches";
import type { CompareData, StatsMetadata } from "./types";

export { COMPARE_CACHE_KEY };
export const COMPARE_CACHE_MAX = 30;

export interface CompareCacheEntry {
  key: string;
  /** The service's refresh time the data were read under; null when unknown. */
  lastRefreshedAt: string | null;
  data: CompareData;
}

function isEntry(value: unknown): value is CompareCacheEntry {
  if (typeof value !== "object" || value === null) return false;
  const entry = value as Partial<CompareCacheEntry>;
  return typeof entry.key === "string" && typeof entry.data === "object" && entry.data !== null;
}

/** The stored entries, most recently used first; anything unreadable counts as none. */
export function readCompareCache(): CompareCacheEntry[] {
  try {
    const parsed: unknown = decodeRows(JSON.parse(localStorage.getItem(COMPARE_CACHE_KEY) ?? "[]"));
    return Array.isArray(parsed)
      ? parsed.filter(isEntry).map((e) => ({ ...e, lastRefreshedAt: typeof e.lastRefreshedAt === "string" ? e.lastRefreshedAt : null }))
      : [];
  } catch {
    return [];
  }
}

/**
 * Stores the first 30 entries, their row lists encoded by column, as many of
 * them as the cache's budget holds: an entry that does not fit is left out and
 * the later ones, used longer ago, are tried. When the storage quota refuses
 * them, the entries used longest ago are dropped until the rest fit; when not
 * even one fits, the figures are read again next time.
 */
export function writeCompareCache(entries: readonly CompareCacheEntry[]): void {
  // Each entry is encoded once, however many tries the quota asks for.
  const budget = cacheBudget(COMPARE_CACHE_KEY);
  const kept: string[] = [];
  let length = 2; // the brackets
  for (const entry of entries.slice(0, COMPARE_CACHE_MAX)) {
    const text = JSON.stringify(encodeRows(entry));
    const added = text.length + (kept.length > 0 ? 1 : 0);
    if (length + added > budget) continue;
    kept.push(text);
    length += added;
  }
  for (let count = kept.length; count > 0; count--) if (writeCache(COMPARE_CACHE_KEY, `[${kept.slice(0, count).join(",")}]`)) return;
}

/** The entry for a filter, which becomes the most recently used; null when there is none. */
export function getCompareCacheEntry(key: string): CompareCacheEntry | null {
  const entries = readCompareCache();
  const at = entries.findIndex((e) => e.key === key);
  if (at < 0) return null;
  const [entry] = entries.splice(at, 1);
  writeCompareCache([entry!, ...entries]);
  return entry!;
}

/**
 * Stores data for a filter at the front; without a refresh time given, the old
 * entry's is kept. Data of which any read failed are not stored at all: the
 * next visit reads them again.
 */
export function putCompareCacheEntry(key: string, read: Read<CompareData>, lastRefreshedAt?: string | null): void {
  if (!read.complete) return;
  const data = read.value;
  const entries = readCompareCache();
  const old = entries.find((e) => e.key === key);
  const refreshed = lastRefreshedAt ?? old?.lastRefreshedAt ?? null;
  writeCompareCache([{ key, lastRefreshedAt: refreshed, data }, ...entries.filter((e) => e.key !== key)]);
}

/** Cached data stay as they are only when both they and the service carry the same refresh time. */
export function isCompareEntryCurrent(entry: CompareCacheEntry, metadata: StatsMetadata): boolean {
  return entry.lastRefreshedAt !== null && metadata.last_refreshed_at !== null && entry.lastRefreshedAt === metadata.last_refreshed_at;
}
