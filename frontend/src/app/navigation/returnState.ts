import { useCallback, useEffect, useState, type Dispatch, type SetStateAction } from "react";
import { useLocation, useNavigationType } from "react-router";
import { isReturn } from "./pageScroll";

// Values by location and name, for the life of the page like the scroll positions: a page
// comes back from them exactly as its scroll position does, so the two always agree.
const kept = new Map<string, unknown>();

export function forgetReturnState(): void {
  kept.clear();
}

/**
 * A page's own state that a return to the page gives back (back and forward steps,
 * "Back to list"): the value the location was left with. Any other visit starts from
 * `initial`, and that start is what a later return finds until the value changes.
 * The run list keeps its sort this way, so the rows under a restored scroll position
 * are the rows the user left there.
 */
export function useReturnState<T>(name: string, initial: T): [T, Dispatch<SetStateAction<T>>] {
  const location = useLocation();
  const navigationType = useNavigationType();
  const slot = `${location.pathname}${location.search}#${name}`;
  const start = (): T => (isReturn(navigationType, location.state) && kept.has(slot) ? (kept.get(slot) as T) : initial);
  const [state, setState] = useState(() => ({ key: location.key, value: start() }));
  let shown = state;
  // A new visit to the location the page already shows (its sidebar entry chosen again)
  // starts afresh as well; each navigation has its own key.
  if (state.key !== location.key) {
    shown = { key: location.key, value: start() };
    setState(shown);
  }
  const value = shown.value;
  const setValue = useCallback<Dispatch<SetStateAction<T>>>(
    (next) => setState((s) => ({ ...s, value: typeof next === "function" ? (next as (prev: T) => T)(s.value) : next })),
    [],
  );
  useEffect(() => {
    kept.set(slot, value);
  }, [slot, value]);
  return [value, setValue];
}
