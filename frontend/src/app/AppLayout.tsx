import { useCallback, useEffect, useRef, useState } from "react";
import { Outlet } from "react-router";
import { UpdateBanner } from "../features/updater";
import { ScrollArea } from "../ui/ScrollArea";
import { applyWindowTitle } from "./windowTitle";
import { NavigationBar } from "./navigation/NavigationBar";
import { usePageScroll } from "./navigation/pageScroll";
import { PageScrollerContext } from "./navigation/pageScroller";
import { Sidebar } from "./sidebar/Sidebar";
import { TitleBar } from "./TitleBar";

export function AppLayout() {
  const pageArea = useRef<HTMLDivElement>(null);
  const [scroller, setScroller] = useState<HTMLDivElement | null>(null);
  const setPageArea = useCallback((el: HTMLDivElement | null) => {
    pageArea.current = el;
    setScroller(el);
  }, []);
  usePageScroll(pageArea);
  useEffect(() => {
    applyWindowTitle().catch(() => {});
  }, []);

  return (
    <div className="flex h-screen flex-col bg-gray-900 text-gray-100">
      <TitleBar />
      <UpdateBanner />
      <div className="flex min-h-0 flex-1">
        <Sidebar />
        <div className="flex min-w-0 flex-1 flex-col">
          <NavigationBar />
          {/* The padding sits inside the scrolled box: padding on the box itself would hold a
              page's sticky bar 12 px below the top edge, with content scrolling through the gap.
              No scroll anchoring: when a long list swaps rows above the view for a spacer of
              nearly their height, the browser would move a restored position by the difference. */}
          <ScrollArea ref={setPageArea} className="min-h-0 flex-1 overflow-y-auto [overflow-anchor:none]">
            <div className="px-6 pt-3 pb-6" data-testid="page-content">
              <PageScrollerContext value={scroller}>
                <Outlet />
              </PageScrollerContext>
            </div>
          </ScrollArea>
        </div>
      </div>
    </div>
  );
}
