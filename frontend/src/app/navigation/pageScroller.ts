import { createContext, useContext } from "react";

/**
 * The element the pages scroll in. Long lists draw only the rows in its view, so they
 * need to know it; outside the frame (tests, a page on its own) the document scrolls.
 */
export const PageScrollerContext = createContext<HTMLElement | null>(null);

export function usePageScroller(): HTMLElement {
  return useContext(PageScrollerContext) ?? document.documentElement;
}
