import { useEffect, useRef } from "react";
import { useLocation, useNavigate } from "react-router";
import { navigationHistoryStore } from "./navigationHistoryStore";
import { RETURN_STATE } from "./pageScroll";

/** Keeps the app's history and the router's location in step. Draws nothing. */
export function HistorySync() {
  const location = useLocation();
  const navigate = useNavigate();
  const first = useRef(true);
  const skip = useRef(false);

  useEffect(() => {
    if (skip.current) {
      skip.current = false;
      return;
    }
    const here = location.pathname + location.search;
    const store = navigationHistoryStore.getState();
    if (first.current) {
      first.current = false;
      store.replace(here);
    } else {
      store.push(here);
    }
  }, [location.pathname, location.search]);

  useEffect(
    () =>
      navigationHistoryStore.subscribe((state, previous) => {
        // A back or forward step moves the cursor over the same list; a push makes a new list.
        if (state.cursor === previous.cursor || state.stack !== previous.stack) return;
        const target = state.stack[state.cursor];
        if (target === undefined) return;
        skip.current = true;
        // A step through the history returns to a page seen before: it reopens where it was left.
        void navigate(target, { state: RETURN_STATE });
      }),
    [navigate],
  );

  return null;
}
