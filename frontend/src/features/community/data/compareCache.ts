import type { CompareData, StatsMetadata } from "./types";

export const COMPARE_CACHE_KEY = "zorv_community_compare_v5";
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
    const parsed: unknown = JSON.parse(localStorage.getItem(COMPARE_CACHE_KEY) ?? "[]");
    return Array.isArray(parsed)
      ? parsed.filter(isEntry).map((e) => ({ ...e, lastRefreshedAt: typeof e.lastRefreshedAt === "string" ? e.lastRefreshedAt : null }))
      : [];
  } catch {
    return [];
  }
}

export function writeCompareCache(entries: readonly CompareCacheEntry[]): void {
  try {
    localStorage.setItem(COMPARE_CACHE_KEY, JSON.stringify(entries.slice(0, COMPARE_CACHE_MAX)));
  } catch {
    // A full storage only costs a reload of the figures next time.
  }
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

/** Stores data for a filter at the front; without a refresh time given, the old entry's is kept. */
export function putCompareCacheEntry(key: string, data: CompareData, lastRefreshedAt?: string | null): void {
  const entries = readCompareCache();
  const old = entries.find((e) => e.key === key);
  const refreshed = lastRefreshedAt ?? old?.lastRefreshedAt ?? null;
  writeCompareCache([{ key, lastRefreshedAt: refreshed, data }, ...entries.filter((e) => e.key !== key)]);
}

/** Cached data stay as they are only when both they and the service carry the same refresh time. */
export function isCompareEntryCurrent(entry: CompareCacheEntry, metadata: StatsMetadata): boolean {
  return entry.lastRefreshedAt !== null && metadata.last_refreshed_at !== null && entry.lastRefreshedAt === metadata.last_refreshed_at;
}
