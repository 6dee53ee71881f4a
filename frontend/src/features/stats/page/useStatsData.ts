import { useEffect, useRef, useState } from "react";
import { useAppState } from "../../../app/AppStateContext";
import { useCoalescer } from "../../../app/coalescer";
import { invoke } from "../../../ipc";
import { readFilterOptions } from "../../runs/runsPage";
import type { StatsFilter } from "../../runs/filters";
import type { StatsSummary } from "../types";

/** Filter changes closer together than this make one request. */
export const FILTER_DEBOUNCE_MS = 200;

export interface StatsLists {
  /** Characters of the unfiltered summary, in its order. */
  characters: string[];
  /** Ascension levels of the unfiltered summary, ascending. */
  ascensions: number[];
  /** Runs in all, unfiltered. */
  total: number;
  /** Game builds of the run list's filter options. */
  versions: string[];
}

export interface StatsData {
  summary: StatsSummary | null;
  lists: StatsLists;
  error: string | null;
}

const NO_LISTS: StatsLists = { characters: [], ascensions: [], total: 0, versions: [] };

function errorText(e: unknown): string {
  return e instanceof Error ? e.message : String(e);
}

const summaryOf = (filter: StatsFilter | null) => invoke<StatsSummary>("get_stats_summary", { filter });

/**
 * The summary shown for `filter`, and the lists the filter bar offers. Entering
 * the page and every "runs-updated" reload everything; a filter change asks for
 * the summary alone, once the filter has been still for a moment. One full
 * load is in flight at a time, and only the newest request's answer lands.
 */
export function useStatsData(filter: StatsFilter | null): StatsData {
  const app = useAppState();
  const config = app?.config ?? null;
  const runsVersion = app?.runsVersion ?? 0;
  const [summary, setSummary] = useState<StatsSummary | null>(null);
  const [lists, setLists] = useState<StatsLists>(NO_LISTS);
  const [error, setError] = useState<string | null>(null);
  // A filter change outdates a pending summary, not the lists of the load under way.
  const latestSummary = useRef(0);
  const filterRef = useRef(filter);
  filterRef.current = filter;
  const filterKey = JSON.stringify(filter);
  const loads = useCoalescer();

  useEffect(() => {
    if (!config) return;
    loads.request(async (current) => {
      const summaryId = ++latestSummary.current;
      const summaryCurrent = () => current() && summaryId === latestSummary.current;
      const versions = invoke<unknown>("get_filter_options")
        .then(readFilterOptions)
        .then(
          (options) => current() && setLists((l) => ({ ...l, versions: options.build_versions })),
          () => {}, // the version list is a convenience; the page works without it
        );
      try {
        const all = await summaryOf(null);
        if (!current()) return;
        setLists((l) => ({
          ...l,
          characters: all.by_character.map((row) => row.character),
          ascensions: all.by_ascension.map((row) => row.ascension).sort((a, b) => a - b),
          total: all.total_runs,
        }));
        const pageFilter = filterRef.current;
        const shown = pageFilter ? await summaryOf(pageFilter) : all;
        if (!summaryCurrent()) return;
        setSummary(shown);
        setError(null);
      } catch (e) {
        if (summaryCurrent()) setError(errorText(e));
      } finally {
        await versions;
      }
    });
  }, [config, runsVersion, loads]);

  const firstFilter = useRef(true);
  useEffect(() => {
    if (firstFilter.current) {
      firstFilter.current = false;
      return;
    }
    const timer = setTimeout(() => {
      const id = ++latestSummary.current;
      summaryOf(filterRef.current).then(
        (shown) => {
          if (id !== latestSummary.current) return;
          setSummary(shown);
          setError(null);
        },
        (e: unknown) => id === latestSummary.current && setError(errorText(e)),
      );
    }, FILTER_DEBOUNCE_MS);
    return () => clearTimeout(timer);
  }, [filterKey]);

  return { summary, lists, error };
}
