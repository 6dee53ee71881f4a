import { ChevronDown, ChevronLeft, ChevronRight, ChevronUp } from "lucide-react";
import { Fragment, useMemo, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useLocation, useNavigate, useSearchParams } from "react-router";
import { useGameNames } from "../../gameData";
import { breadcrumbs } from "./breadcrumbs";
import { canGoBack, canGoForward, useNavigationHistory } from "./navigationHistoryStore";
import { useRunNavigation } from "./runNavigationStore";
import { runKeyOf } from "./runKey";
import { useKeyboardNavigation } from "./useKeyboardNavigation";

function NavButton({ label, disabled, onClick, children }: { label: string; disabled: boolean; onClick: () => void; children: ReactNode }) {
  return (
    <button
      type="button"
      aria-label={label}
      disabled={disabled}
      onClick={onClick}
      className="flex h-6 w-6 items-center justify-center rounded text-gray-400 enabled:hover:bg-gray-700/60 enabled:hover:text-gray-100 disabled:opacity-30"
    >
      {children}
    </button>
  );
}

export function NavigationBar() {
  useKeyboardNavigation();
  const { t, i18n } = useTranslation();
  const { pathname } = useLocation();
  const [params] = useSearchParams();
  const navigate = useNavigate();
  const tab = params.get("tab");
  const back = useNavigationHistory(canGoBack);
  const forward = useNavigationHistory(canGoForward);
  const goBack = useNavigationHistory((s) => s.goBack);
  const goForward = useNavigationHistory((s) => s.goForward);
  const runKey = runKeyOf(pathname);
  const prev = useRunNavigation((s) => (runKey === null ? null : s.getPrevTimestamp(runKey)));
  const next = useRunNavigation((s) => (runKey === null ? null : s.getNextTimestamp(runKey)));
  const language = i18n.language;
  // The character crumb is renewed when the game names of the language arrive.
  const gameNames = useGameNames();

  const runKnown = useRunNavigation((s) => runKey !== null && s.has(runKey));
  const crumbs = useMemo(() => breadcrumbs({ pathname, tab, language, t, gameNames, runKnown }), [pathname, tab, language, t, gameNames, runKnown]);

  return (
    <nav className="flex h-8 shrink-0 items-center gap-1 border-b border-gray-800 bg-gray-900 px-2 text-xs text-gray-400 select-none">
      <NavButton label={t("navigation.back")} disabled={!back} onClick={goBack}>
        <ChevronLeft size={16} />
      </NavButton>
      <NavButton label={t("navigation.forward")} disabled={!forward} onClick={goForward}>
        <ChevronRight size={16} />
      </NavButton>
      <ol className="ml-1 flex min-w-0 flex-1 items-center gap-1.5" aria-label={t("navigation.breadcrumb")} data-testid="breadcrumb">
        {crumbs.map((c, i) => (
          <Fragment key={i}>
            {i > 0 && <li aria-hidden="true">›</li>}
            <li className={`truncate ${i === crumbs.length - 1 ? "text-gray-200" : ""}`}>{c}</li>
          </Fragment>
        ))}
      </ol>
      {runKey !== null && (
        <>
          <NavButton label={t("navigation.prev_run")} disabled={prev === null} onClick={() => void navigate(`/run/${prev}`)}>
            <ChevronUp size={16} />
          </NavButton>
          <NavButton label={t("navigation.next_run")} disabled={next === null} onClick={() => void navigate(`/run/${next}`)}>
            <ChevronDown size={16} />
          </NavButton>
        </>
      )}
    </nav>
  );
}
