import { useEffect, useState } from "react";
import {
  fetchCardPickRates,
  fetchCardVictoryCorrelation,
  fetchCommunityDamageTaken,
  fetchCommunityDeathStats,
  fetchCommunityDeckSizes,
  fetchCommunityWinrates,
  fetchRelicStats,
  fetchStatsMetadata,
  type CommunityCardRow,
  type CommunityCharacterRow,
  type CommunityDamageRow,
  type CommunityDeathRow,
  type CommunityFilter,
  type CommunityRelicRow,
  type CommunityWinrateRow,
  type StatsMetadata,
  allOf,
  marksAfter,
  whole,
} from "../data";
import { CHAR_RPC_CACHE_KEY, CHAR_STATS_CACHE_KEY, readCharacterCache, writeCharacterCache } from "./characterCache";

interface BaseData {
  winrates: CommunityWinrateRow[] | null;
  deaths: CommunityDeathRow[] | null;
  deckSizes: CommunityCharacterRow[] | null;
  damageTaken: CommunityDamageRow[] | null;
  metadata: StatsMetadata | null;
}

interface CharacterFigures {
  cardPicks: CommunityCardRow[] | null;
  cardCorrelation: CommunityCardRow[] | null;
  relics: CommunityRelicRow[] | null;
}

/** The figures of the character page that come from a read of the service. */
export type CharacterField = keyof Omit<BaseData, "metadata"> | keyof CharacterFigures;

/** Each list is null until it is known. */
export interface CharacterData extends BaseData, CharacterFigures {
  loading: boolean;
  offline: boolean;
  /** The figures on show that a failed read answered only in part: their cards say so. */
  incomplete: readonly CharacterField[];
}

const BASE_FIELDS: readonly CharacterField[] = ["winrates", "deaths", "deckSizes", "damageTaken"];
const FIGURE_FIELDS: readonly CharacterField[] = ["cardPicks", "cardCorrelation", "relics"];

/** The marks of other fields than these: what stays marked when these are shown anew. */
const unmarked = (current: readonly CharacterField[], fields: readonly CharacterField[]) => current.filter((field) => !fields.includes(field));

const NO_BASE = { winrates: null, deaths: null, deckSizes: null, damageTaken: null };
const NO_FIGURES: CharacterFigures = { cardPicks: null, cardCorrelation: null, relics: null };

/** The key of the card and relic cache: the character, then the read filter's fields in their order. */
export function figuresCacheKey(character: string, filter: CommunityFilter): string {
  return JSON.stringify({ c: character, ...filter });
}

const list = <T>(value: unknown): T[] | null => (Array.isArray(value) ? (value as T[]) : null);

/** A cached entry of the wrong shape counts as none; one without win rates has nothing to show. */
function cachedBase(key: string): BaseData | null {
  const data = readCharacterCache<Record<string, unknown>>(CHAR_STATS_CACHE_KEY, key, Date.now());
  const winrates = list<CommunityWinrateRow>(data?.winrates);
  if (!data || !winrates) return null;
  const metadata = typeof data.metadata === "object" && data.metadata !== null ? (data.metadata as StatsMetadata) : null;
  return { winrates, deaths: list(data.deaths), deckSizes: list(data.deckSizes), damageTaken: list(data.damageTaken), metadata };
}

function cachedFigures(key: string): CharacterFigures | null {
  const data = readCharacterCache<Record<string, unknown>>(CHAR_RPC_CACHE_KEY, key, Date.now());
  return data ? { cardPicks: list(data.cardPicks), cardCorrelation: list(data.cardCorrelation), relics: list(data.relics) } : null;
}

function initialData(baseKey: string, figuresKey: string): CharacterData {
  const base = cachedBase(baseKey);
  const figures = cachedFigures(figuresKey);
  return { ...NO_BASE, metadata: null, ...base, ...NO_FIGURES, ...figures, loading: !base, offline: false, incomplete: [] };
}

/**
 * One character's community figures. What the page showed for the same filters
 * in the last 30 minutes appears at once; everything is read again each time
 * the filters change. The base data follow the service-side filter (mode,
 * players, character); the card and relic figures also follow ascension and
 * build, which their procedures take.
 */
export function useCharacterData(character: string, base: CommunityFilter, figuresFilter: CommunityFilter): CharacterData {
  const baseKey = JSON.stringify(base);
  const figuresKey = figuresCacheKey(character, figuresFilter);
  const [data, setData] = useState<CharacterData>(() => initialData(baseKey, figuresKey));
  const patch = (partial: Partial<CharacterData>) => setData((current) => ({ ...current, ...partial }));

  useEffect(() => {
    let cancelled = false;
    const filter = JSON.parse(baseKey) as CommunityFilter;
    const cached = cachedBase(baseKey);
    setData((current) => ({
      ...current,
      ...(cached ? { ...cached, loading: false } : { ...NO_BASE, loading: true }),
      offline: false,
      incomplete: unmarked(current.incomplete, BASE_FIELDS),
    }));
    void Promise.all([
      fetchCommunityWinrates(filter),
      fetchCommunityDeathStats(filter),
      fetchCommunityDeckSizes(filter),
      fetchCommunityDamageTaken(filter),
      fetchStatsMetadata(),
    ]).then(
      ([winrates, deaths, deckSizes, damageTaken, metadata]) => {
        if (cancelled) return;
        // No win rates means the service could not be reached; an empty list is an answer (no runs yet).
        if (!winrates.value) {
          patch({ offline: !cached, loading: false });
          return;
        }
        const lists = { winrates, deaths, deckSizes, damageTaken };
        const fresh = allOf({ ...lists, metadata: whole(metadata ?? cached?.metadata ?? null) });
        setData((current) => ({ ...current, ...fresh.value, offline: false, loading: false, incomplete: marksAfter(current.incomplete, lists) }));
        writeCharacterCache(CHAR_STATS_CACHE_KEY, baseKey, fresh, Date.now());
      },
      () => !cancelled && patch({ offline: !cached, loading: false }),
    );
    return () => {
      cancelled = true;
    };
  }, [baseKey]);

  useEffect(() => {
    let cancelled = false;
    const { c, ...filter } = JSON.parse(figuresKey) as CommunityFilter & { c: string };
    const cached = cachedFigures(figuresKey);
    const shown = cached ?? NO_FIGURES;
    setData((current) => ({ ...current, ...shown, incomplete: unmarked(current.incomplete, FIGURE_FIELDS) }));
    void Promise.all([fetchCardPickRates(c, filter), fetchCardVictoryCorrelation(c, filter), fetchRelicStats(c, filter)]).then(([cardPicks, cardCorrelation, relics]) => {
      if (cancelled) return;
      // A read that failed leaves recent figures of the same filter on show, when there are any: they are whole.
      const reads = { cardPicks, cardCorrelation, relics };
      for (const key of Object.keys(reads) as (keyof CharacterFigures)[]) {
        const kept = shown[key];
        if (!reads[key].complete && kept) reads[key] = whole(kept);
      }
      const fresh = allOf(reads);
      setData((current) => ({ ...current, ...fresh.value, incomplete: marksAfter(current.incomplete, reads) }));
      writeCharacterCache(CHAR_RPC_CACHE_KEY, figuresKey, allOf({ cardPicks, cardCorrelation, relics }), Date.now());
    }, () => {});
    return () => {
      cancelled = true;
    };
  }, [figuresKey]);

  return data;
}
