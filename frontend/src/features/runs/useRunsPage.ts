import { useEffect, useState } from "react";
import { useAppState } from "../../app/AppStateContext";
import { invoke } from "../../ipc";
import { readRunsPage, type RunsPage } from "./runsPage";
import type { StatsFilter } from "./filters";

export interface RunsPageState {
  /** The answer for the current request; null until it comes. */
  page: RunsPage | null;
  /** The latest answer of any request, kept while a new one loads, so the controls built on it stay on screen. */
  last: RunsPage | null;
  error: string | null;
}

function errorText(e: unknown): string {
  return e instanceof Error ? e.message : String(e);
}

/**
 * The runs that pass `filter`, asked again whenever the configuration, the
 * filter or the runs version changes. The old list is dropped at once, and an
 * answer for a filter the user has moved past is ignored.
 */
export function useRunsPage(filter: StatsFilter | null): RunsPageState {
  const app = useAppState();
  const config = app?.config ?? null;
  const runsVersion = app?.runsVersion ?? 0;
  const [state, setState] = useState<RunsPageState>({ page: null, last: null, error: null });

  useEffect(() => {
    if (!config) return;
    let live = true;
    setState((s) => ({ ...s, page: null }));
    invoke<unknown>("get_runs_page", { filter })
      .then(readRunsPage)
      .then(
        (page) => live && setState({ page, last: page, error: null }),
        (e: unknown) => live && setState((s) => ({ ...s, page: null, error: errorText(e) })),
      );
    return () => {
      live = false;
    };
  }, [config, filter, runsVersion]);

  return state;
}
