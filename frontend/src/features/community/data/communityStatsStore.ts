import { create } from "zustand";
import { persist, type PersistStorage, type StorageValue } from "zustand/middleware";
import type { CommunityFilter } from "./filters";
import type { Read } from "./read";
import { decodeRows, encodeRows } from "./rowCodec";
import { writeStored } from "../../../app/storageWrite";
import type { StatsMetadata } from "./types";

export const COMMUNITY_STATS_STORE_KEY = "zorv_community_stats_v4";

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
 * The store as local storage keeps it: its row lists encoded by column, which
 * keeps tens of thousands of rows within a web view's storage quota. Text that
 * is not JSON, or lists that do not read back, count as nothing stored; a
 * write that fails is logged and leaves the page as it is.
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
  setItem: (name, value) => void writeStored(name, JSON.stringify(encodeRows(value))),
  removeItem: (name) => localStorage.removeItem(name),
};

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
        const byFilters = get().byFilters;
        set({ byFilters: { ...byFilters, [key]: { ...byFilters[key], ...complete } } });
      },
      setCharacterEntry(filter, character, reads) {
        const complete = wholeValues(reads);
        const key = communityFilterKey(filter);
        const byCharacter = get().byCharacter;
        const characters = byCharacter[key] ?? {};
        set({ byCharacter: { ...byCharacter, [key]: { ...characters, [character]: { ...characters[character], ...complete } } } });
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
