import { useEffect, useMemo, useState } from "react";
import type { StatsTab } from "../../stats/page/StatsTabRow";
import {
  communityFilterKey,
  communityStatsStore,
  fetchCardPickRates,
  fetchCardVictoryCorrelation,
  fetchCommunityAncientActs,
  fetchCommunityAncientStats,
  fetchCommunityDamageTaken,
  fetchCommunityDeathStats,
  fetchCommunityDeckSizes,
  fetchCommunityOverview,
  fetchCommunityWinrates,
  fetchRelicStats,
  fetchStatsMetadata,
  type CommunityCardRow,
  type CommunityCharacterRow,
  type CommunityDamageRow,
  type CommunityDeathRow,
  type CommunityFilter,
  type CommunityOverview,
  type CommunityRelicRow,
  type CommunityRow,
  type CommunityWinrateRow,
  type StatsMetadata,
} from "../data";

/** What the global page keeps per base filter in the community store. */
interface GlobalEntry {
  overview?: CommunityOverview;
  winrates?: CommunityWinrateRow[];
  deaths?: CommunityDeathRow[];
  deckSizes?: CommunityCharacterRow[];
  damageTaken?: CommunityDamageRow[];
  relics?: CommunityRelicRow[];
  ancients?: CommunityRow[];
  ancientActs?: CommunityRow[];
}

interface CardEntry {
  cardPicks?: CommunityCardRow[];
  cardCorrelation?: CommunityCardRow[];
}

/** Each list is null until it is known. */
export interface GlobalData {
  overview: CommunityOverview | null;
  winrates: CommunityWinrateRow[] | null;
  deaths: CommunityDeathRow[] | null;
  deckSizes: CommunityCharacterRow[] | null;
  damageTaken: CommunityDamageRow[] | null;
  relics: CommunityRelicRow[] | null;
  ancients: CommunityRow[] | null;
  ancientActs: CommunityRow[] | null;
  cardPicks: CommunityCardRow[] | null;
  cardCorrelation: CommunityCardRow[] | null;
  loading: boolean;
  offline: boolean;
  metadata: StatsMetadata | null;
}

const store = () => communityStatsStore.getState();

/** The stored fields of the right shape; anything else counts as not cached. */
function sanitized<T extends object>(stored: Record<string, unknown> | null, overviewField?: string): T {
  const kept: Record<string, unknown> = {};
  for (const [field, value] of Object.entries(stored ?? {})) {
    if (field === overviewField ? typeof value === "object" && value !== null && !Array.isArray(value) : Array.isArray(value)) kept[field] = value;
  }
  return kept as T;
}

const entryOf = (base: CommunityFilter) => sanitized<GlobalEntry>(store().getEntry(base), "overview");

/** The cached lists of a base filter; what the entry lacks is unknown (null), never another filter's figures. */
function shownFrom(entry: GlobalEntry) {
  return {
    overview: entry.overview ?? null,
    winrates: entry.winrates ?? null,
    deaths: entry.deaths ?? null,
    deckSizes: entry.deckSizes ?? null,
    damageTaken: entry.damageTaken ?? null,
    relics: entry.relics ?? null,
    ancients: entry.ancients ?? null,
    ancientActs: entry.ancientActs ?? null,
    loading: !(entry.overview && entry.winrates),
  };
}

/**
 * Only lists that hold rows are kept. The reads answer an empty list when they
 * fail, and a failure kept in the store would stand until the service's next
 * refresh; an empty answer is simply asked again next time.
 */
function worthKeeping<T extends object>(partial: T): Partial<T> {
  return Object.fromEntries(Object.entries(partial).filter(([, value]) => !Array.isArray(value) || value.length > 0)) as Partial<T>;
}

function initialData(base: CommunityFilter): GlobalData {
  return { ...shownFrom(entryOf(base)), cardPicks: null, cardCorrelation: null, offline: false, metadata: store().metadata };
}

/**
 * The global page's data for a base filter (game mode and player count): shown
 * at once from the community store, then refreshed from the service when its
 * figures changed. The tab's own lists are read when the tab is shown, and the
 * card figures whenever exactly one character is chosen. A load whose page left
 * or whose inputs changed stores and shows nothing more.
 */
export function useGlobalData(base: CommunityFilter, tab: StatsTab | null, character: string | null): GlobalData {
  const baseKey = communityFilterKey(base);
  // The key holds every field of the base filter, so the filter is remade from it: effects depend on the key alone.
  const filter = useMemo<CommunityFilter>(() => JSON.parse(baseKey) as CommunityFilter, [baseKey]);
  const [data, setData] = useState<GlobalData>(() => initialData(filter));
  const patch = (partial: Partial<GlobalData>) => setData((current) => ({ ...current, ...partial }));
  // Raised each time a new refresh time of the service emptied the store: the tab and card figures are read again.
  const [generation, setGeneration] = useState(0);

  useEffect(() => {
    let cancelled = false;
    const cached = entryOf(filter);
    const cachedOverview = cached.overview ?? null;
    patch({ ...shownFrom(cached), metadata: store().metadata, offline: false });

    void (async () => {
      try {
        const metadata = await fetchStatsMetadata();
        if (cancelled) return;
        const previous = store().lastRefreshedAt;
        const refreshed = metadata?.last_refreshed_at ?? null;
        // Without an answer the stored metadata still describes the cached figures, so it stays.
        if (metadata) {
          store().setMetadata(metadata);
          patch({ metadata });
          if (previous !== null && refreshed !== null && previous !== refreshed) setGeneration((g) => g + 1);
        }
        const entry = entryOf(filter);
        if (refreshed !== null && refreshed === previous && entry.overview && entry.winrates) {
          patch({ offline: false, loading: false });
          return;
        }
        const [overview, winrates] = await Promise.all([fetchCommunityOverview(filter), fetchCommunityWinrates(filter)]);
        if (cancelled) return;
        if (!overview && !cachedOverview) {
          patch({ offline: true, loading: false });
          return;
        }
        const fresh: GlobalEntry = {};
        if (overview) fresh.overview = overview;
        if (winrates) fresh.winrates = winrates;
        patch({ ...fresh, offline: false, loading: false });
        store().setEntry(filter, { ...fresh });
      } catch {
        if (!cancelled) patch({ offline: !cachedOverview, loading: false });
      }
    })();
    return () => {
      cancelled = true;
    };
  }, [filter]);

  useEffect(() => {
    let cancelled = false;
    const entry = entryOf(filter);
    const show = (partial: Partial<GlobalData>, keep: Partial<GlobalEntry>) => {
      if (cancelled) return;
      patch(partial);
      store().setEntry(filter, worthKeeping(keep));
    };
    if (tab === "runs") {
      const { deaths, deckSizes, damageTaken } = entry;
      if (deaths && deckSizes && damageTaken) {
        patch({ deaths, deckSizes, damageTaken });
      } else {
        void Promise.all([
          deaths ?? fetchCommunityDeathStats(filter),
          deckSizes ?? fetchCommunityDeckSizes(filter),
          damageTaken ?? fetchCommunityDamageTaken(filter),
        ]).then(([d, s, t]) => show({ deaths: d, deckSizes: s, damageTaken: t }, { deaths: d, deckSizes: s, damageTaken: t }), () => {});
      }
    } else if (tab === "relics") {
      if (entry.relics) patch({ relics: entry.relics });
      else void fetchRelicStats(null, filter).then((relics) => show({ relics }, { relics }), () => {});
    } else if (tab === "ancients") {
      const { ancients, ancientActs } = entry;
      patch({ ...(ancients ? { ancients } : {}), ...(ancientActs ? { ancientActs } : {}) });
      if (!ancients || !ancientActs) {
        void Promise.all([ancients ?? fetchCommunityAncientStats(null, filter), ancientActs ?? fetchCommunityAncientActs()]).then(
          ([stats, acts]) => show({ ancients: stats, ancientActs: acts }, { ancients: stats, ancientActs: acts }),
          () => {},
        );
      }
    }
    return () => {
      cancelled = true;
    };
  }, [tab, filter, generation]);

  useEffect(() => {
    if (!character) {
      patch({ cardPicks: null, cardCorrelation: null });
      return;
    }
    let cancelled = false;
    const entry = sanitized<CardEntry>(store().getCharacterEntry(filter, character));
    const cached = entry.cardPicks && entry.cardCorrelation ? { cardPicks: entry.cardPicks, cardCorrelation: entry.cardCorrelation } : null;
    patch(cached ?? { cardPicks: null, cardCorrelation: null });
    const { lastRefreshedAt, metadata } = store();
    if (cached && lastRefreshedAt !== null && lastRefreshedAt === (metadata?.last_refreshed_at ?? null)) return;
    void Promise.all([fetchCardPickRates(character, filter), fetchCardVictoryCorrelation(character, filter)]).then(([cardPicks, cardCorrelation]) => {
      if (cancelled) return;
      patch({ cardPicks, cardCorrelation });
      store().setCharacterEntry(filter, character, worthKeeping({ cardPicks, cardCorrelation }));
    }, () => {});
    return () => {
      cancelled = true;
    };
  }, [character, filter, generation]);

  return data;
}
