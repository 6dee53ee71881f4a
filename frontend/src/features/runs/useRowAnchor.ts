import { useEffect, useLayoutEffect, useRef, type RefObject } from "react";

/** A row of the list and how far its top edge stands below the top edge of the view. */
interface Anchor {
  key: number;
  top: number;
}

/** What the anchor needs of the virtual list. */
export interface AnchoredList {
  /** Where the list places row `index` in the scroller's content, by its model of row heights. */
  startOf: (index: number) => number | undefined;
  /** Holding starts or ends: while it lasts, the list must not scroll to make up for heights it measures. */
  setHolding: (holding: boolean) => void;
}

interface Held {
  /** The keys the drawn rows' indexes refer to. */
  keys: readonly number[] | null;
  order: unknown;
  /** The row at the top of the view as last seen, or null while the list's start is in view. */
  anchor: Anchor | null;
  /** Runs came or went: the anchor's row is kept where it was until someone else scrolls. */
  holding: boolean;
  /** The scroll position the hold left. */
  at: number;
  list: AnchoredList | null;
}

/** The top edge of the scroller's view, in the window. */
export function viewTop(scroller: HTMLElement): number {
  return scroller === document.documentElement ? 0 : scroller.getBoundingClientRect().top;
}

/** The first drawn row of `body` (rows carry their index) whose bottom is below `top`. */
function firstRowBelow(body: HTMLElement, top: number): HTMLElement | undefined {
  const rows = body.querySelectorAll<HTMLElement>(":scope > [data-index]");
  let lo = 0;
  let hi = rows.length;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (rows[mid]!.getBoundingClientRect().bottom > top) hi = mid;
    else lo = mid + 1;
  }
  return rows[lo];
}

/** The row at the top of the view, or null while the start of `body` is in view. */
function rowAtTop(scroller: HTMLElement, body: HTMLElement | null, keys: readonly number[] | null): Anchor | null {
  if (!body || !keys) return null;
  const top = viewTop(scroller);
  // With the list's start in view, runs added above its first row show there.
  if (body.getBoundingClientRect().top >= top) return null;
  const row = firstRowBelow(body, top);
  const key = row && keys[Number(row.dataset.index)];
  return row && key !== undefined ? { key, top: row.getBoundingClientRect().top - top } : null;
}

/**
 * Scrolls so that the anchor's row stands where the anchor says; false when its run is
 * gone from the list, and there is nothing to hold any more.
 */
function putBack(anchor: Anchor, scroller: HTMLElement, body: HTMLElement | null, keys: readonly number[], list: AnchoredList): boolean {
  const index = keys.indexOf(anchor.key);
  if (index < 0) return false;
  const row = body?.querySelector<HTMLElement>(`:scope > [data-index="${index}"]`);
  if (row) {
    const shift = row.getBoundingClientRect().top - viewTop(scroller) - anchor.top;
    if (shift !== 0) scroller.scrollTop += shift;
    return true;
  }
  // Out of the drawn band (many runs came at once): to where the model places it; once
  // it is drawn there, the next drawing puts it exactly.
  const start = list.startOf(index);
  if (start !== undefined) scroller.scrollTop = start - anchor.top;
  return true;
}

/**
 * Keeps the rows in view where they are on screen while runs come and go above them
 * (the keys change, the order stays). The row at the top of the view is followed as the
 * reader scrolls; when the keys change, that row is put back where it stood, and held
 * there as the list settles, until the reader or anything else scrolls the page.
 *
 * The row is found and placed by what the page shows, not by the list's model of row
 * heights: right after a change the model still counts at their estimate the rows that
 * have just come into the drawn band (a two-line row as one line), as a row is measured
 * only once the table's columns have their widths. Rows lie in the table's flow, so a
 * row drawn taller than its estimate moves the rows below it at once; measuring it later
 * moves nothing, and the list's own correction for it would move the view wrongly.
 */
export function useRowAnchor(scroller: HTMLElement, body: RefObject<HTMLElement | null>, keys: readonly number[], order: unknown, list: AnchoredList): void {
  const held = useRef<Held>({ keys: null, order: undefined, anchor: null, holding: false, at: 0, list: null });

  useEffect(() => {
    if (order === undefined) return;
    const h = held.current;
    const release = () => {
      if (!h.holding) return;
      h.holding = false;
      h.list?.setHolding(false);
    };
    const onScroll = () => {
      if (h.holding && Math.abs(scroller.scrollTop - h.at) >= 1) release();
      if (!h.holding) h.anchor = rowAtTop(scroller, body.current, h.keys);
    };
    const target = scroller === document.documentElement ? window : scroller;
    target.addEventListener("scroll", onScroll, { passive: true });
    return () => {
      release();
      target.removeEventListener("scroll", onScroll);
    };
  }, [scroller, body, order]);

  // After every drawing, as the rows may have moved: other rows drawn, heights measured, new column widths.
  useLayoutEffect(() => {
    if (order === undefined) return;
    const h = held.current;
    h.list = list;
    const wasHolding = h.holding;
    if (h.order !== order) h.holding = false;
    else if (h.keys !== null && h.keys !== keys && h.anchor) h.holding = true;
    // Scrolled by someone else since the last drawing (the reader, a key, a link to the
    // page's top): the view is theirs. The list may draw again before the scroll event comes.
    else if (h.holding && Math.abs(scroller.scrollTop - h.at) >= 1) h.holding = false;
    h.keys = keys;
    h.order = order;
    if (h.holding && h.anchor) h.holding = putBack(h.anchor, scroller, body.current, keys, list);
    if (h.holding !== wasHolding) list.setHolding(h.holding);
    if (h.holding) h.at = scroller.scrollTop;
    else h.anchor = rowAtTop(scroller, body.current, keys);
  });
}
