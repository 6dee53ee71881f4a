import { useEffect } from "react";
import { useLocation, useNavigate } from "react-router";
import { canGoBack, canGoForward, navigationHistoryStore } from "./navigationHistoryStore";
import { runKeyOf } from "./runKey";
import { runNavigationStore } from "./runNavigationStore";

const PAUSE_MS = 150;

function isEditable(el: Element | null): boolean {
  if (!el) return false;
  const tag = el.tagName;
  return tag === "INPUT" || tag === "TEXTAREA" || tag === "SELECT" || (el as HTMLElement).isContentEditable;
}

/** The arrow keys step through the history (left/right) and, on a run's page, through the runs (up/down). */
export function useKeyboardNavigation(): void {
  const { pathname } = useLocation();
  const navigate = useNavigate();

  useEffect(() => {
    // A fresh listener per path: the pause only holds apart steps that change the query alone.
    let lastHandled = -Infinity;
    const runKey = runKeyOf(pathname);

    const onKey = (e: KeyboardEvent) => {
      // A focused control that used the key (a slider thumb stepping, a list moving its
      // selection) keeps it: the page must not also leave under it.
      if (e.defaultPrevented) return;
      if (performance.now() - lastHandled < PAUSE_MS) return;
      if (isEditable(document.activeElement)) return;
      const history = navigationHistoryStore.getState();
      const runs = runNavigationStore.getState();
      let act: (() => void) | null = null;
      if (e.key === "ArrowLeft" && canGoBack(history)) act = history.goBack;
      else if (e.key === "ArrowRight" && canGoForward(history)) act = history.goForward;
      else if ((e.key === "ArrowUp" || e.key === "ArrowDown") && runKey !== null) {
        const target = e.key === "ArrowUp" ? runs.getPrevTimestamp(runKey) : runs.getNextTimestamp(runKey);
        if (target !== null) act = () => void navigate(`/run/${target}`);
      }
      if (!act) return;
      e.preventDefault();
      act();
      lastHandled = performance.now();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [pathname, navigate]);
}
