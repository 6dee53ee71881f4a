import { useEffect, useState } from "react";
import { isRunKey } from "../../app/navigation/runKey";
import { invoke } from "../../ipc";
import type { RunDetail } from "./types";

export interface RunDetailState {
  detail: RunDetail | null;
  loading: boolean;
  error: string | null;
  /** The address's key is not a run key at all: nothing was asked. */
  invalidKey: boolean;
}

const LOADING: RunDetailState = { detail: null, loading: true, error: null, invalidKey: false };
const INVALID: RunDetailState = { detail: null, loading: false, error: null, invalidKey: true };

/**
 * Loads one run's detail per run key. Only the answer for the key still on
 * screen is kept: a slow answer for a run the user has left is dropped. A key
 * that is not a number is not sent: the backend's answer to it would only name
 * the argument it could not read.
 */
export function useRunDetail(timestamp: string | undefined): RunDetailState {
  const [state, setState] = useState<RunDetailState>(() => (isRunKey(timestamp) ? LOADING : INVALID));
  useEffect(() => {
    if (!isRunKey(timestamp)) {
      setState(INVALID);
      return;
    }
    setState(LOADING);
    let live = true;
    invoke<RunDetail>("get_run_detail", { timestamp: Number(timestamp) }).then(
      (detail) => live && setState({ detail, loading: false, error: null, invalidKey: false }),
      (err: unknown) => live && setState({ detail: null, loading: false, error: String(err), invalidKey: false }),
    );
    return () => {
      live = false;
    };
  }, [timestamp]);
  return state;
}
