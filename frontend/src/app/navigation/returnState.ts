import { useEffect, useState, type Dispatch, type SetStateAction } from "react";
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
  const [value, setValue] = useState<T>(() =>
    isReturn(navigationType, location.state) && kept.has(slot) ? (kept.get(slot) as T) : initial,
  );
  useEffect(() => {
    kept.set(slot, value);
  }, [slot, value]);
  return [value, setValue];
}
