import { useEffect, useState } from "react";
import { useAppState } from "../../app/AppStateContext";
import { useCoalescer } from "../../app/coalescer";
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
 * filter or the runs version changes. The old list is dropped at once; one
 * request is in flight at a time, and an answer for a filter the user has
 * moved past is ignored.
 */
export function useRunsPage(filter: StatsFilter | null): RunsPageState {
  const app = useAppState();
  const config = app?.config ?? null;
  const runsVersion = app?.runsVersion ?? 0;
  const [state, setState] = useState<RunsPageState>({ page: null, last: null, error: null });
  const reloads = useCoalescer();

  useEffect(() => {
    if (!config) return;
    setState((s) => ({ ...s, page: null }));
    reloads.request(async (current) => {
      try {
        const page = readRunsPage(await invoke<unknown>("get_runs_page", { filter }));
        if (current()) setState({ page, last: page, error: null });
      } catch (e) {
        if (current()) setState((s) => ({ ...s, page: null, error: errorText(e) }));
      }
    });
  }, [config, filter, runsVersion, reloads]);

  return state;
}
