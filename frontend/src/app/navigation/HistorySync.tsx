import { useEffect, useRef } from "react";
import { useLocation, useNavigate } from "react-router";
import { navigationHistoryStore } from "./navigationHistoryStore";
import { RETURN_STATE } from "./pageScroll";

/** Keeps the app's history and the router's location in step. Draws nothing. */
export function HistorySync() {
  const location = useLocation();
  const navigate = useNavigate();
  const first = useRef(true);
  // Locations the router was sent to by back and forward steps and has not drawn yet. Router
  // updates are transitions: several steps can arrive as one, or as none when they end where
  // the router already was, so a step is recognised by where it goes, never by counting.
  const stepping = useRef(new Set<string>());

  // Keyed on the visit, not the address: a visit to the same address still settles the steps.
  useEffect(() => {
    const here = location.pathname + location.search;
    const store = navigationHistoryStore.getState();
    if (first.current) {
      first.current = false;
      store.replace(here);
      return;
    }
    if (store.stack[store.cursor] === here) {
      // Router and history agree: any step still on its way ended here.
      stepping.current.clear();
      return;
    }
    // A step passed over on the way to a later one (back, then forward before it was drawn).
    if (stepping.current.delete(here)) return;
    stepping.current.clear();
    store.push(here);
  }, [location.key]);

  useEffect(
    () =>
      navigationHistoryStore.subscribe((state, previous) => {
        // A back or forward step moves the cursor over the same list; a push makes a new list.
        if (state.cursor === previous.cursor || state.stack !== previous.stack) return;
        const target = state.stack[state.cursor];
        if (target === undefined) return;
        stepping.current.add(target);
        // A step through the history returns to a page seen before: it reopens where it was left.
        void navigate(target, { state: RETURN_STATE });
      }),
    [navigate],
  );

  return null;
}
