import { useEffect, useState } from "react";
import { invoke } from "../../ipc";
import type { RunDetail } from "./types";

export interface RunDetailState {
  detail: RunDetail | null;
  loading: boolean;
  error: string | null;
}

const LOADING: RunDetailState = { detail: null, loading: true, error: null };

/**
 * Loads one run's detail per run key. Only the answer for the key still on
 * screen is kept: a slow answer for a run the user has left is dropped.
 */
export function useRunDetail(timestamp: string | undefined): RunDetailState {
  const [state, setState] = useState<RunDetailState>(LOADING);
  useEffect(() => {
    setState(LOADING);
    let live = true;
    invoke<RunDetail>("get_run_detail", { timestamp: Number(timestamp) }).then(
      (detail) => live && setState({ detail, loading: false, error: null }),
      (err: unknown) => live && setState({ detail: null, loading: false, error: String(err) }),
    );
    return () => {
      live = false;
    };
  }, [timestamp]);
  return state;
}
