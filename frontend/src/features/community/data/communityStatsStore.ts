import { create } from "zustand";
import { persist, type PersistStorage, type StorageValue } from "zustand/middleware";
import type { CommunityFilter } from "./filters";
import type { Read } from "./read";
import { decodeRows, encodeRows } from "./rowCodec";
import { writeCache } from "../../../app/storageWrite";
import { COMMUNITY_STATS_STORE_KEY, cacheBudget } from "../../../lib/storedCaches";
import type { StatsMetadata } from "./types";

export { COMMUNITY_STATS_STORE_KEY };

/** Whatever a community page has read for one filter; the pages decide the fields. */
export type CommunityStatsEntry = Record<string, unknown>;

/** Reads to keep in an entry, by field. */
export type CommunityStatsReads = Record<string, Read<unknown>>;

/** The values of the whole reads: a read that failed part-way is shown by its page, never kept. */
function wholeValues(reads: CommunityStatsReads): CommunityStatsEntry {
  return Object.fromEntries(Object.entries(reads).flatMap(([field, read]) => (read.complete ? [[field, read.value]] : [])));
}

interface PersistedCommunityStats {
  lastRefreshedAt: string | null;
  metadata: StatsMetadata | null;
  byFilters: Record<string, CommunityStatsEntry>;
  byCharacter: Record<string, Record<string, CommunityStatsEntry>>;
}

export interface CommunityStatsState extends PersistedCommunityStats {
  getEntry(filter: CommunityFilter): CommunityStatsEntry | null;
  getCharacterEntry(filter: CommunityFilter, character: string): CommunityStatsEntry | null;
  setMetadata(metadata: StatsMetadata | null): void;
  setEntry(filter: CommunityFilter, reads: CommunityStatsReads): void;
  setCharacterEntry(filter: CommunityFilter, character: string, reads: CommunityStatsReads): void;
}

/** The store's entries are kept per game mode and player count, the only filters the service applies for the pages. */
export function communityFilterKey(filter: CommunityFilter): string {
  return JSON.stringify({ game_mode: filter.game_mode || null, player_count: filter.player_count || null });
}

const EMPTY: PersistedCommunityStats = { lastRefreshedAt: null, metadata: null, byFilters: {}, byCharacter: {} };

const isObject = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null && !Array.isArray(value);

/** A stored value of the wrong shape falls back field by field to the empty store. */
function sanitize(stored: unknown): PersistedCommunityStats {
  if (!isObject(stored)) return EMPTY;
  const byCharacter = isObject(stored.byCharacter)
    ? Object.fromEntries(Object.entries(stored.byCharacter).filter(([, v]) => isObject(v)))
    : {};
  return {
    lastRefreshedAt: typeof stored.lastRefreshedAt === "string" ? stored.lastRefreshedAt : null,
    metadata: isObject(stored.metadata) ? (stored.metadata as unknown as StatsMetadata) : null,
    byFilters: isObject(stored.byFilters) ? (stored.byFilters as Record<string, CommunityStatsEntry>) : {},
    byCharacter: byCharacter as Record<string, Record<string, CommunityStatsEntry>>,
  };
}

/**
 * The filter keys of a stored value, used longest ago first: each change moves
 * its filter to the end of both objects. Filters that hold character entries
 * only (their base data never came whole) go first.
 */
function filtersByUse(state: PersistedCommunityStats): string[] {
  const withBase = Object.keys(state.byFilters);
  return [...Object.keys(state.byCharacter).filter((key) => !Object.hasOwn(state.byFilters, key)), ...withBase];
}

/** The value's text with only the entries of `filters`. */
function storedText(value: StorageValue<PersistedCommunityStats>, filters: readonly string[]): string {
  const pick = <T,>(entries: Record<string, T>) => Object.fromEntries(filters.filter((key) => Object.hasOwn(entries, key)).map((key) => [key, entries[key]]));
  const { state } = value;
  return JSON.stringify(encodeRows({ ...value, state: { ...state, byFilters: pick(state.byFilters), byCharacter: pick(state.byCharacter) } }));
}

/**
 * The value's text within `budget`: the entries of the filters used longest
 * ago are left out first (the page keeps them in memory for this visit). Each
 * filter's entries are measured once, however many go.
 */
export function boundedStoreText(value: StorageValue<PersistedCommunityStats>, budget: number): string {
  const filters = filtersByUse(value.state);
  const whole = storedText(value, filters);
  if (whole.length <= budget) return whole;
  const base = storedText(value, []).length;
  let room = budget - base;
  let from = filters.length;
  while (from > 0) {
    const key = filters[from - 1]!;
    // The filter's entries, its key twice, and the quotes, colons and commas around them.
    const size = storedText(value, [key]).length - base;
    if (size > room) break;
    room -= size;
    from--;
  }
  let kept = filters.slice(from);
  let text = storedText(value, kept);
  while (text.length > budget && kept.length > 0) {
    kept = kept.slice(1);
    text = storedText(value, kept);
  }
  return text;
}

/**
 * The store as local storage keeps it: its row lists encoded by column, which
 * keeps tens of thousands of rows within a web view's storage quota, and
 * within the store's budget (see `boundedStoreText`). Text that is not JSON,
 * or lists that do not read back, count as nothing stored; a write that fails
 * is logged and leaves the page as it is.
 */
const compactStorage: PersistStorage<PersistedCommunityStats> = {
  getItem(name) {
    const text = localStorage.getItem(name);
    if (text === null) return null;
    try {
      return decodeRows(JSON.parse(text)) as StorageValue<PersistedCommunityStats>;
    } catch {
      return null;
    }
  },
  setItem: (name, value) => void writeCache(name, boundedStoreText(value, cacheBudget(name))),
  removeItem: (name) => localStorage.removeItem(name),
};

/** `entries` with `key` moved to the end (the most recently used), holding `entry`. */
function usedLast<T>(entries: Record<string, T>, key: string, entry: T): Record<string, T> {
  const { [key]: _old, ...rest } = entries;
  return { ...rest, [key]: entry };
}

/** `entries` with `key`, when present, moved to the end. */
const touched = <T,>(entries: Record<string, T>, key: string) => (Object.hasOwn(entries, key) ? usedLast(entries, key, entries[key]!) : entries);

export const communityStatsStore = create<CommunityStatsState>()(
  persist(
    (set, get) => ({
      ...EMPTY,
      getEntry: (filter) => get().byFilters[communityFilterKey(filter)] ?? null,
      getCharacterEntry: (filter, character) => get().byCharacter[communityFilterKey(filter)]?.[character] ?? null,
      setMetadata(metadata) {
        const next = metadata?.last_refreshed_at ?? null;
        const stored = get().lastRefreshedAt;
        if (stored !== null && next !== null && stored !== next) {
          // The service recomputed its figures: everything kept from before is stale.
          set({ lastRefreshedAt: next, metadata, byFilters: {}, byCharacter: {} });
        } else {
          set({ lastRefreshedAt: next ?? stored, metadata });
        }
      },
      // A read that failed is shown by the page but never kept: the next
      // visit reads it again instead of taking it for the figures.
      setEntry(filter, reads) {
        const complete = wholeValues(reads);
        const key = communityFilterKey(filter);
        const { byFilters, byCharacter } = get();
        set({ byFilters: usedLast(byFilters, key, { ...byFilters[key], ...complete }), byCharacter: touched(byCharacter, key) });
      },
      setCharacterEntry(filter, character, reads) {
        const complete = wholeValues(reads);
        const key = communityFilterKey(filter);
        const { byFilters, byCharacter } = get();
        const characters = byCharacter[key] ?? {};
        set({
          byFilters: touched(byFilters, key),
          byCharacter: usedLast(byCharacter, key, usedLast(characters, character, { ...characters[character], ...complete })),
        });
      },
    }),
    {
      name: COMMUNITY_STATS_STORE_KEY,
      storage: compactStorage,
      partialize: ({ lastRefreshedAt, metadata, byFilters, byCharacter }) => ({ lastRefreshedAt, metadata, byFilters, byCharacter }),
      merge: (persisted, current) => ({ ...current, ...sanitize(persisted) }),
    },
  ),
);
