import { useEffect, useRef, useState } from "react";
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
 * filter or the runs version changes. A new configuration or filter drops the
 * old list at once; a change of the runs alone (a run written, removed or
 * replaced) keeps it shown until the new one comes, so the table stays in
 * place under the reader instead of giving way to the placeholder. One request
 * is in flight at a time, and an answer for a filter the user has moved past
 * is ignored.
 */
export function useRunsPage(filter: StatsFilter | null): RunsPageState {
  const app = useAppState();
  const config = app?.config ?? null;
  const runsVersion = app?.runsVersion ?? 0;
  const [state, setState] = useState<RunsPageState>({ page: null, last: null, error: null });
  const reloads = useCoalescer();

  const asked = useRef<{ account: string; filter: StatsFilter | null } | null>(null);

  useEffect(() => {
    if (!config) return;
    const account = JSON.stringify(config);
    const sameList = asked.current?.account === account && asked.current.filter === filter;
    asked.current = { account, filter };
    if (!sameList) setState((s) => ({ ...s, page: null }));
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
