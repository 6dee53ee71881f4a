import { useCallback, useEffect, useRef, useState } from "react";
import { invoke } from "../../../ipc";
import type { RunSummary } from "../../runDetail";
import type { RunFilterState } from "../../runs/filters";
import { runMatchesFilter } from "../page/pageFilter";
import type { RunPredicate } from "./predicates";

export interface DrillDownState {
  title: string;
  /** null while the run list is being fetched. */
  runs: RunSummary[] | null;
  headerImage?: string | null;
}

export type { RunPredicate } from "./predicates";

export type OpenDrillDown = (title: string, predicate: RunPredicate, options?: { headerImage?: string | null }) => void;

/**
 * The drawer of runs behind a bar or a slice. Every run is fetched once, at the
 * first drill-down, and kept until the runs change (`runsVersion`, raised on each
 * "runs-updated"); each drill-down then filters that list by the page filter and its
 * own predicate. An open drawer is filled again from the new runs, so it never lists
 * other runs than the chart beside it counts.
 */
export function useDrillDown(
  filter: RunFilterState,
  runsVersion = 0,
): { drawer: DrillDownState | null; openDrillDown: OpenDrillDown; closeDrillDown: () => void } {
  const [drawer, setDrawer] = useState<DrillDownState | null>(null);
  const allRuns = useRef<RunSummary[] | null>(null);
  const filterRef = useRef(filter);
  filterRef.current = filter;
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

  const openDrillDown = useCallback<OpenDrillDown>((title, predicate, options) => {
    shown.current = [title, predicate, options];
    const pageFilter = filterRef.current;
    const pick = (runs: RunSummary[]) => runs.filter((run) => runMatchesFilter(run, pageFilter) && predicate(run));
    const headerImage = options?.headerImage ?? null;
    const token = ++opening.current;
    if (allRuns.current) {
      setDrawer({ title, runs: pick(allRuns.current), headerImage });
      return;
    }
    setDrawer({ title, runs: null, headerImage });
    const version = runsVersionRef.current;
    invoke<RunSummary[]>("get_all_runs").then(
      (runs) => {
        const list = Array.isArray(runs) ? runs : [];
        // A list asked for before the runs changed is not kept for later drill-downs.
        if (version === runsVersionRef.current) allRuns.current = list;
        if (live.current && token === opening.current) setDrawer({ title, runs: pick(list), headerImage });
      },
      () => {
        if (live.current && token === opening.current) {
          shown.current = null;
          setDrawer(null);
        }
      },
    );
  }, []);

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

  return { drawer, openDrillDown, closeDrillDown };
}
