import { useEffect, useLayoutEffect, useRef, type RefObject } from "react";
import { useLocation, useNavigationType, type NavigationType } from "react-router";

/**
 * Router state of a navigation that goes back to a page the user has seen (the app's
 * back and forward steps, "Back to list"): such a page reopens where it was left.
 */
export const RETURN_STATE = Object.freeze({ returning: true });

export function isReturn(navigationType: NavigationType, state: unknown): boolean {
  if (navigationType === "POP") return true;
  return typeof state === "object" && state !== null && (state as { returning?: unknown }).returning === true;
}

/**
 * Where the page area scrolls to after a navigation, or null to leave it: a return
 * goes to the position the location was left at (the top when it has none), a new
 * page (or the same location visited again) opens at its top, and a change of the
 * query alone (a tab) keeps the place.
 */
export function scrollTarget(returning: boolean, newVisit: boolean, saved: number | undefined): number | null {
  if (returning) return saved ?? 0;
  return newVisit ? 0 : null;
}

const SCROLL_KEYS: ReadonlySet<string> = new Set(["ArrowUp", "ArrowDown", "PageUp", "PageDown", "Home", "End", " "]);

// Positions by location (path and query), for the life of the page like the app's history.
const positions = new Map<string, number>();

export function forgetScrollPositions(): void {
  positions.clear();
}

/**
 * Keeps the scroll position of the page area per location: every new page opens at
 * its top, and a return puts the page back where the user left it. A page such as the
 * run list draws its rows only once its data arrives, so a position that is not yet
 * reachable is held and applied as the content grows, until the user scrolls.
 */
export function usePageScroll(scroller: RefObject<HTMLElement | null>): void {
  const location = useLocation();
  const navigationType = useNavigationType();
  const here = location.pathname + location.search;
  const current = useRef<string | null>(null);
  const path = useRef<string | null>(null);
  const pending = useRef<number | null>(null);

  useEffect(() => {
    const el = scroller.current;
    if (!el) return;
    const record = () => {
      if (pending.current === null && current.current !== null) positions.set(current.current, el.scrollTop);
    };
    const userScrolls = () => {
      pending.current = null;
    };
    const scrollKey = (e: KeyboardEvent) => {
      if (SCROLL_KEYS.has(e.key)) userScrolls();
    };
    el.addEventListener("scroll", record, { passive: true });
    // Wheel, touch, a press on the scrollbar and the keys are the user's own scrolling: a held position gives way.
    const userEvents = ["wheel", "touchstart", "pointerdown"] as const;
    for (const name of userEvents) el.addEventListener(name, userScrolls, { passive: true });
    window.addEventListener("keydown", scrollKey);

    let observer: ResizeObserver | undefined;
    const content = el.firstElementChild;
    if (content && typeof ResizeObserver !== "undefined") {
      observer = new ResizeObserver(() => {
        const target = pending.current;
        if (target === null) return;
        el.scrollTop = target;
        if (el.scrollTop >= target - 1) pending.current = null;
      });
      observer.observe(content);
    }
    return () => {
      el.removeEventListener("scroll", record);
      for (const name of userEvents) el.removeEventListener(name, userScrolls);
      window.removeEventListener("keydown", scrollKey);
      observer?.disconnect();
    };
  }, [scroller]);

  useLayoutEffect(() => {
    const el = scroller.current;
    const first = current.current === null;
    const pathChanged = path.current !== location.pathname;
    // The same location visited again (its sidebar entry chosen while it shows) opens at its top.
    const again = current.current === here;
    // From here on, scroll events (including the one this change causes) belong to the new location.
    current.current = here;
    path.current = location.pathname;
    if (!el || first) return;
    const target = scrollTarget(isReturn(navigationType, location.state), pathChanged || again, positions.get(here));
    if (target === null) return;
    pending.current = null;
    el.scrollTop = target;
    if (el.scrollTop < target - 1) pending.current = target;
    // Each navigation has its own key, so a visit to the same location again counts too.
  }, [location.key, here]);
}
