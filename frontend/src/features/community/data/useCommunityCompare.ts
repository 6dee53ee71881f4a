import { useEffect, useRef, useState } from "react";
import { loadCompareBase } from "./compareBase";
import { getCompareCacheEntry, isCompareEntryCurrent, putCompareCacheEntry } from "./compareCache";
import { baseCompareFilter, compareCacheKey, singleValue, tabCompareFilter, type ComparePageFilter, type CompareTab } from "./compareRequest";
import { fetchCardPickRates, fetchCardVictoryCorrelation, fetchCommunityAncientStats, fetchPotionStats, fetchRelicStats } from "./reads/procedureReads";
import { marked, marksAfter, settledRead, valuesOf, type MarkedRead, type Read } from "./read";
import { fetchStatsMetadata } from "./reads/tableReads";
import type { CompareData, CompareField } from "./types";

export interface CommunityCompareState {
  communityData: CompareData | null;
  communityLoading: boolean;
  communityRefreshing: boolean;
  communityCardsLoading: boolean;
  communityRelicsLoading: boolean;
  communityAncientsLoading: boolean;
  /** The figures of `communityData` whose read failed, in part or at once: their overlays say so. */
  communityIncomplete: readonly CompareField[];
}

type TabMarks = { cards: boolean; relics: boolean; ancients: boolean };
const NO_MARKS: TabMarks = { cards: false, relics: false, ancients: false };
const NONE: readonly CompareField[] = [];

type CompareReads = { [F in CompareField]?: Read<CompareData[F]> };

/**
 * The community figures laid over the personal statistics: shown from the
 * compare cache at once, read again only when the service has refreshed its
 * aggregates, and the figures of the cards, relics and ancients tabs read the
 * first time their tab is shown. Only the latest filter's answers land.
 */
export function useCommunityCompare(enabled: boolean, filter: ComparePageFilter, tab: CompareTab = "overview"): CommunityCompareState {
  const key = compareCacheKey(filter);
  const character = singleValue(filter.characters);
  const gameMode = singleValue(filter.game_mode);
  const ascension = JSON.stringify(filter.ascension);

  const [communityData, setCommunityData] = useState<CompareData | null>(null);
  const [communityIncomplete, setCommunityIncomplete] = useState<readonly CompareField[]>(NONE);
  const [communityLoading, setCommunityLoading] = useState(false);
  const [communityRefreshing, setCommunityRefreshing] = useState(false);
  const [communityCardsLoading, setCardsLoading] = useState(false);
  const [communityRelicsLoading, setRelicsLoading] = useState(false);
  const [communityAncientsLoading, setAncientsLoading] = useState(false);

  // The request number: an answer whose request is no longer the latest is dropped.
  const request = useRef(0);
  // The data of the latest request, read by the tab loads of the same commit before the state update lands,
  // with the figures whose read was not whole: only data without any may the compare cache keep.
  const data = useRef<MarkedRead<CompareData> | null>(null);
  const asked = useRef<TabMarks>(NO_MARKS);
  const latestFilter = useRef(filter);
  latestFilter.current = filter;

  const show = (next: MarkedRead<CompareData> | null) => {
    data.current = next;
    setCommunityData(next?.value ?? null);
    setCommunityIncomplete(next?.incomplete ?? NONE);
  };

  useEffect(() => {
    const id = ++request.current;
    asked.current = { ...NO_MARKS };
    setCommunityRefreshing(false);
    setCardsLoading(false);
    setRelicsLoading(false);
    setAncientsLoading(false);
    if (!enabled) {
      show(null);
      setCommunityLoading(false);
      return;
    }
    const cached = getCompareCacheEntry(key);
    show(cached ? marked(cached.data, NONE) : null);
    setCommunityLoading(cached === null);
    const base = baseCompareFilter(latestFilter.current);

    void (async () => {
      const metadata = await fetchStatsMetadata();
      if (id !== request.current) return;
      // Without metadata, cached figures are shown as they are; with nothing cached they are read anyway.
      const stale = metadata === null ? cached === null : cached === null || !isCompareEntryCurrent(cached, metadata);
      if (!stale) return;
      if (cached !== null) setCommunityRefreshing(true);
      const fresh = await loadCompareBase(base);
      if (id !== request.current) return;
      putCompareCacheEntry(key, fresh, metadata?.last_refreshed_at ?? null);
      // A refresh that failed in part leaves the cached figures of the last whole read on show.
      if (fresh.complete || cached === null) {
        asked.current = { ...NO_MARKS };
        show(fresh);
      }
      setCommunityLoading(false);
      setCommunityRefreshing(false);
    })();
    return () => {
      request.current += 1;
    };
  }, [enabled, key, character, gameMode, filter.player_count, ascension, filter.build_version]);

  useEffect(() => {
    const current = data.current?.value ?? null;
    if (!enabled || current === null) return;
    const id = request.current;
    const tabFilter = tabCompareFilter(latestFilter.current);
    // The tab's figures join the shown ones; their marks replace the old marks of the same figures.
    const merge = (reads: CompareReads) => {
      if (id !== request.current || data.current === null) return;
      const next = marked<CompareData>({ ...data.current.value, ...valuesOf(reads) }, marksAfter(data.current.incomplete, reads));
      putCompareCacheEntry(key, next);
      show(next);
    };

    if (tab === "cards" && character !== null && current.cardPicks === null && !asked.current.cards) {
      asked.current.cards = true;
      setCardsLoading(true);
      void Promise.allSettled([fetchCardPickRates(character, tabFilter), fetchCardVictoryCorrelation(character, tabFilter)]).then(([picks, correlation]) => {
        if (id !== request.current) return;
        merge({ cardPicks: settledRead(picks, []), cardCorrelation: settledRead(correlation, []) });
        setCardsLoading(false);
      });
    }
    if (tab === "relics" && character !== null && current.relicStats === null && !asked.current.relics) {
      asked.current.relics = true;
      setRelicsLoading(true);
      void Promise.allSettled([fetchRelicStats(character, tabFilter), fetchPotionStats(character, tabFilter)]).then(([relics, potions]) => {
        if (id !== request.current) return;
        merge({ relicStats: settledRead(relics, []), potionStats: settledRead(potions, []) });
        setRelicsLoading(false);
      });
    }
    if (tab === "ancients" && current.ancientStats === null && !asked.current.ancients) {
      asked.current.ancients = true;
      setAncientsLoading(true);
      // Ancients are compared for the one selected character, or for all of them.
      void Promise.allSettled([fetchCommunityAncientStats(character, tabFilter)]).then(([ancients]) => {
        if (id !== request.current) return;
        merge({ ancientStats: settledRead(ancients, []) });
        setAncientsLoading(false);
      });
    }
  }, [enabled, communityData, tab, key, character, gameMode, filter.player_count, ascension, filter.build_version]);

  return { communityData, communityLoading, communityRefreshing, communityCardsLoading, communityRelicsLoading, communityAncientsLoading, communityIncomplete };
}
