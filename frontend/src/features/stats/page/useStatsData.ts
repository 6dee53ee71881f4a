import { useEffect, useMemo, useRef, useState } from "react";
import { useAppState } from "../../../app/AppStateContext";
import { useCoalescer } from "../../../app/coalescer";
import { useRunNavigation } from "../../../app/navigation/runNavigationStore";
import { invoke } from "../../../ipc";
import { readFilterOptions } from "../../runs/runsPage";
import type { StatsFilter } from "../../runs/filters";
import type { StatsSummary } from "../types";

/** Filter changes closer together than this make one request. */
export const FILTER_DEBOUNCE_MS = 200;

/** What the filter bar offers, from the run list's filter options, and the number of all runs. */
export interface StatsLists {
  /** Characters with runs, in id order (as the run history offers them). */
  characters: string[];
  /** Ascension levels with runs, ascending. */
  ascensions: number[];
  /** Runs in all, unfiltered: the run keys the application holds. */
  total: number;
  /** Game builds, newest first. */
  versions: string[];
}

export interface StatsData {
  summary: StatsSummary | null;
  lists: StatsLists;
  error: string | null;
}

type FilterChoices = Omit<StatsLists, "total">;

const NO_CHOICES: FilterChoices = { characters: [], ascensions: [], versions: [] };

function errorText(e: unknown): string {
  return e instanceof Error ? e.message : String(e);
}

const summaryOf = (filter: StatsFilter | null) => invoke<StatsSummary>("get_stats_summary", { filter });

/**
 * The summary shown for `filter`, and the lists the filter bar offers. Entering
 * the page and every "runs-updated" reload both; a filter change asks for the
 * summary alone, once the filter has been still for a moment. One full load is in
 * flight at a time, and only the newest request's answer lands. The lists come from
 * the run list's small filter options, so a visit asks for one summary, not for
 * the unfiltered one beside it (megabytes at thousands of runs).
 */
export function useStatsData(filter: StatsFilter | null): StatsData {
  const app = useAppState();
  const config = app?.config ?? null;
  const runsVersion = app?.runsVersion ?? 0;
  const [summary, setSummary] = useState<StatsSummary | null>(null);
  const [choices, setChoices] = useState<FilterChoices>(NO_CHOICES);
  const total = useRunNavigation((s) => s.timestamps.length);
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
      const options = invoke<unknown>("get_filter_options")
        .then(readFilterOptions)
        .then(
          (o) => current() && setChoices({ characters: o.characters, ascensions: o.ascensions, versions: o.build_versions }),
          // Only a cache that fails the summary as well fails these: its error is shown.
          () => {},
        );
      try {
        const shown = await summaryOf(filterRef.current);
        if (!summaryCurrent()) return;
        setSummary(shown);
        setError(null);
      } catch (e) {
        if (summaryCurrent()) setError(errorText(e));
      } finally {
        await options;
      }
    });
  }, [config, runsVersion, loads]);

  // The filter the page last asked with, so a repeated run of this effect (a development
  // build runs each effect twice) asks nothing more.
  const askedKey = useRef(filterKey);
  useEffect(() => {
    if (askedKey.current === filterKey) return;
    askedKey.current = filterKey;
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

  const lists = useMemo(() => ({ ...choices, total }), [choices, total]);
  return { summary, lists, error };
}
