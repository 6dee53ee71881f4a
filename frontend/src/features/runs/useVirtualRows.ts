import { useVirtualizer, type VirtualItem } from "@tanstack/react-virtual";
import { useCallback, useLayoutEffect, useState, type RefObject } from "react";
import { usePageScroller } from "../../app/navigation/pageScroller";
import { useRowAnchor, viewTop } from "./useRowAnchor";

// One line of text with its cell padding; rows that wrap are measured once drawn.
const ROW_ESTIMATE_PX = 37;
// Rows drawn beyond each edge of the view, so a quick scroll never shows a gap.
const OVERSCAN = 12;

// A row keeps the height it first had, by run key, for the life of the page. The table
// sizes its columns to the rows drawn, so drawing other rows can rewrap a row already
// measured; measuring it again would change which rows are drawn, which changes the
// columns again, without end. Rows lie in the table's own flow, so a stale height only
// shifts the spacers a little. Kept across visits, the heights give a returning visit
// the very page height it left, so its scroll position is found again to the pixel.
const rowHeights = new Map<number, number>();

export interface VirtualRows {
  items: VirtualItem[];
  /** Heights of the empty space standing for the rows above and below those drawn. */
  before: number;
  after: number;
  measure: (el: HTMLElement | null) => void;
  scrollToIndex: (index: number) => void;
}

/** Distance from the top of the scroller's content to `el`. */
function offsetIn(el: HTMLElement, scroller: HTMLElement): number {
  return el.getBoundingClientRect().top - viewTop(scroller) + scroller.scrollTop;
}

export interface VirtualRowsOptions {
  /** Heights by run key, first measured, that the list keeps; the history table's by default. */
  heights?: Map<number, number>;
  /** The height of a row not measured yet. */
  estimate?: number;
  /**
   * The order the keys are in. While it stays, keys that change are the list's own runs
   * coming and going: the rows in view keep their place on screen, and a run added above
   * them lands out of view. Without it, or under a new order, the scroll position stays.
   */
  order?: unknown;
}

/**
 * The rows of a long table that are in or near the page's view. The table scrolls with
 * the page, not in a box of its own, so the rows start `anchor`'s distance down the
 * scroller; that distance is followed as what stands above the table changes size. A
 * list in another scrolling box names it as the page scroller of its children.
 */
export function useVirtualRows(
  keys: readonly number[],
  anchor: RefObject<HTMLElement | null>,
  { heights = rowHeights, estimate = ROW_ESTIMATE_PX, order }: VirtualRowsOptions = {},
): VirtualRows {
  const scroller = usePageScroller();
  const [margin, setMargin] = useState(0);

  useLayoutEffect(() => {
    const el = anchor.current;
    if (!el) return;
    const measure = () => {
      const offset = offsetIn(el, scroller);
      setMargin((m) => (Math.abs(m - offset) < 1 ? m : offset));
    };
    measure();
    if (typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(measure);
    observer.observe(scroller.firstElementChild ?? scroller);
    return () => observer.disconnect();
  }, [anchor, scroller]);

  const itemKey = useCallback((index: number) => keys[index] ?? index, [keys]);
  const virtualizer = useVirtualizer({
    count: keys.length,
    getScrollElement: () => scroller,
    // A row seen before starts at its known height: a returning visit's first estimates
    // then equal its measurements, and nothing above the view shifts the restored position.
    estimateSize: (index) => heights.get(keys[index] ?? -1) ?? estimate,
    // The same function while the keys stay: a new one makes the list lay out every row's
    // place again, thousands of them, at each drawing of the table.
    getItemKey: itemKey,
    // The exact height, fractions included: a spacer that stands for rows rounded to whole
    // pixels would make the page a few pixels shorter than the rows it replaced.
    measureElement: (el) => {
      const key = keys[Number((el as HTMLElement).dataset.index)];
      if (key === undefined) return el.getBoundingClientRect().height;
      let height = heights.get(key);
      if (height === undefined) {
        height = el.getBoundingClientRect().height;
        heights.set(key, height);
      }
      return height;
    },
    overscan: OVERSCAN,
    scrollMargin: margin,
  });

  useRowAnchor(scroller, anchor, keys, order, {
    startOf: (index) => {
      // The total asks the list to place its rows with every height measured so far.
      virtualizer.getTotalSize();
      return virtualizer.measurementsCache[index]?.start;
    },
    setHolding: (holding) => {
      virtualizer.shouldAdjustScrollPositionOnItemSizeChange = holding ? () => false : undefined;
    },
  });

  const items = virtualizer.getVirtualItems();
  const first = items[0];
  const last = items.at(-1);
  return {
    items,
    before: first ? first.start - margin : 0,
    after: last ? virtualizer.getTotalSize() - (last.end - margin) : 0,
    measure: virtualizer.measureElement,
    scrollToIndex: (index) => virtualizer.scrollToIndex(index, { align: "auto" }),
  };
}
