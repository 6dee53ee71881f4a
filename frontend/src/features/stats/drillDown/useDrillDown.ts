import { useCallback, useEffect, useRef, useState } from "react";
import { invoke } from "../../../ipc";
import type { RunSummary } from "../../runDetail";
import type { RunFilterState } from "../../runs/filters";
import { runMatchesFilter } from "../page/pageFilter";
import type { StatsSummary } from "../types";
import type { RunPredicate } from "./predicates";

export interface DrillDownState {
  title: string;
  /** null while the run list is being fetched. */
  runs: RunSummary[] | null;
  headerImage?: string | null;
}

export type { RunPredicate } from "./predicates";

/**
 * The runs a drill-down lists, made from the summary the page shows: what a slice
 * gathers ("Others") depends on that summary, so the drawer follows its chart.
 */
export type RunSelection = (summary: StatsSummary | null) => RunPredicate;

export type OpenDrillDown = (title: string, select: RunSelection, options?: { headerImage?: string | null }) => void;

/**
 * The drawer of runs behind a bar or a slice. Every run is fetched once, at the
 * first drill-down, and kept until the runs change (`runsVersion`, raised on each
 * "runs-updated"); each drill-down then filters that list by the page filter and its
 * own selection. An open drawer is filled again from the new runs and again from the
 * new summary, so it never lists other runs than the chart beside it counts.
 */
export function useDrillDown(
  filter: RunFilterState,
  runsVersion = 0,
  summary: StatsSummary | null = null,
): { drawer: DrillDownState | null; openDrillDown: OpenDrillDown; closeDrillDown: () => void } {
  const [drawer, setDrawer] = useState<DrillDownState | null>(null);
  const allRuns = useRef<RunSummary[] | null>(null);
  const filterRef = useRef(filter);
  filterRef.current = filter;
  const summaryRef = useRef(summary);
  summaryRef.current = summary;
  // A drawer closed or replaced before its runs came must not be filled by them.
  const opening = useRef(0);
  // The drawer on screen, to be filled again when the runs change; null when closed.
  const shown = useRef<Parameters<OpenDrillDown> | null>(null);
  const runsVersionRef = useRef(runsVersion);
  const live = useRef(true);
  useEffect(() => {
    live.current = true;
    return () => {
      live.current = false;
    };
  }, []);

  const fill = useCallback((runs: readonly RunSummary[], [title, select, options]: Parameters<OpenDrillDown>) => {
    const pageFilter = filterRef.current;
    const predicate = select(summaryRef.current);
    setDrawer({ title, runs: runs.filter((run) => runMatchesFilter(run, pageFilter) && predicate(run)), headerImage: options?.headerImage ?? null });
  }, []);

  const openDrillDown = useCallback<OpenDrillDown>(
    (...args) => {
      shown.current = args;
      const token = ++opening.current;
      if (allRuns.current) {
        fill(allRuns.current, args);
        return;
      }
      const [title, , options] = args;
      setDrawer({ title, runs: null, headerImage: options?.headerImage ?? null });
      const version = runsVersionRef.current;
      invoke<RunSummary[]>("get_all_runs").then(
        (runs) => {
          const list = Array.isArray(runs) ? runs : [];
          // A list asked for before the runs changed is not kept for later drill-downs.
          if (version === runsVersionRef.current) allRuns.current = list;
          if (live.current && token === opening.current) fill(list, args);
        },
        () => {
          if (live.current && token === opening.current) {
            shown.current = null;
            setDrawer(null);
          }
        },
      );
    },
    [fill],
  );

  const closeDrillDown = useCallback(() => {
    opening.current += 1;
    shown.current = null;
    setDrawer(null);
  }, []);

  useEffect(() => {
    if (runsVersionRef.current === runsVersion) return;
    runsVersionRef.current = runsVersion;
    allRuns.current = null;
    if (shown.current) openDrillDown(...shown.current);
  }, [runsVersion, openDrillDown]);

  // The summary of new runs may come before or after the list of them: whichever is
  // last fills the drawer with both.
  const summaryShown = useRef(summary);
  useEffect(() => {
    if (summaryShown.current === summary) return;
    summaryShown.current = summary;
    if (shown.current && allRuns.current) fill(allRuns.current, shown.current);
  }, [summary, fill]);

  return { drawer, openDrillDown, closeDrillDown };
}
