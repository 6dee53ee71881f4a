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
  type Read,
  type StatsMetadata,
  marksAfter,
  whole,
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

/** The figures of the global page that come from a read of the service. */
export type GlobalField = "overview" | "winrates" | "deaths" | "deckSizes" | "damageTaken" | "relics" | "ancients" | "ancientActs" | "cardPicks" | "cardCorrelation";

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
  /** The figures on show that a failed read answered only in part: their cards say so. */
  incomplete: readonly GlobalField[];
}

type GlobalReads = Partial<Record<GlobalField, Read<unknown>>>;

/**
 * The values of reads for the page, and its list of incomplete figures brought
 * up to date: a whole read clears its field's mark, a failed one sets it.
 */
function shownReads(current: readonly GlobalField[], reads: GlobalReads): Partial<GlobalData> {
  const values = Object.fromEntries(Object.entries(reads).map(([field, read]) => [field, read.value]));
  return { ...values, incomplete: marksAfter(current, reads) };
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

function initialData(base: CommunityFilter): GlobalData {
  return { ...shownFrom(entryOf(base)), cardPicks: null, cardCorrelation: null, offline: false, metadata: store().metadata, incomplete: [] };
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
  const showReads = (reads: GlobalReads) => setData((current) => ({ ...current, ...shownReads(current.incomplete, reads) }));
  // Raised each time a new refresh time of the service emptied the store: the tab and card figures are read again.
  const [generation, setGeneration] = useState(0);

  useEffect(() => {
    let cancelled = false;
    const cached = entryOf(filter);
    const cachedOverview = cached.overview ?? null;
    patch({ ...shownFrom(cached), metadata: store().metadata, offline: false, incomplete: [] });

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
        if (!overview.value && !cachedOverview) {
          patch({ offline: true, loading: false });
          return;
        }
        // A read that failed outright leaves what the store held on show; without that, its empty value, marked.
        const fresh: GlobalReads = {};
        if (overview.value || !cached.overview) fresh.overview = overview;
        if (winrates.value || !cached.winrates) fresh.winrates = { value: winrates.value ?? [], complete: winrates.complete };
        showReads(fresh);
        patch({ offline: false, loading: false });
        store().setEntry(filter, { overview, winrates });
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
    const show = (reads: GlobalReads) => {
      if (cancelled) return;
      showReads(reads);
      store().setEntry(filter, reads);
    };
    // What the store holds is a whole read of this refresh of the service.
    const kept = <T>(value: T | undefined, read: () => Promise<Read<T>>): Promise<Read<T>> => (value ? Promise.resolve(whole(value)) : read());
    if (tab === "runs") {
      const { deaths, deckSizes, damageTaken } = entry;
      if (deaths && deckSizes && damageTaken) {
        showReads({ deaths: whole(deaths), deckSizes: whole(deckSizes), damageTaken: whole(damageTaken) });
      } else {
        void Promise.all([
          kept(deaths, () => fetchCommunityDeathStats(filter)),
          kept(deckSizes, () => fetchCommunityDeckSizes(filter)),
          kept(damageTaken, () => fetchCommunityDamageTaken(filter)),
        ]).then(([d, s, t]) => show({ deaths: d, deckSizes: s, damageTaken: t }), () => {});
      }
    } else if (tab === "relics") {
      if (entry.relics) showReads({ relics: whole(entry.relics) });
      else void fetchRelicStats(null, filter).then((relics) => show({ relics }), () => {});
    } else if (tab === "ancients") {
      const { ancients, ancientActs } = entry;
      showReads({ ...(ancients ? { ancients: whole(ancients) } : {}), ...(ancientActs ? { ancientActs: whole(ancientActs) } : {}) });
      if (!ancients || !ancientActs) {
        void Promise.all([kept(ancients, () => fetchCommunityAncientStats(null, filter)), kept(ancientActs, fetchCommunityAncientActs)]).then(
          ([stats, acts]) => show({ ancients: stats, ancientActs: acts }),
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
      showReads({ cardPicks: whole(null), cardCorrelation: whole(null) });
      return;
    }
    let cancelled = false;
    const entry = sanitized<CardEntry>(store().getCharacterEntry(filter, character));
    const cached = entry.cardPicks && entry.cardCorrelation ? { cardPicks: entry.cardPicks, cardCorrelation: entry.cardCorrelation } : null;
    showReads({ cardPicks: whole(cached?.cardPicks ?? null), cardCorrelation: whole(cached?.cardCorrelation ?? null) });
    const { lastRefreshedAt, metadata } = store();
    if (cached && lastRefreshedAt !== null && lastRefreshedAt === (metadata?.last_refreshed_at ?? null)) return;
    void Promise.all([fetchCardPickRates(character, filter), fetchCardVictoryCorrelation(character, filter)]).then(([cardPicks, cardCorrelation]) => {
      if (cancelled) return;
      showReads({ cardPicks, cardCorrelation });
      store().setCharacterEntry(filter, character, { cardPicks, cardCorrelation });
    }, () => {});
    return () => {
      cancelled = true;
    };
  }, [character, filter, generation]);

  return data;
}
