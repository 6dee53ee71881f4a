import { Loader2, X } from "lucide-react";
import { useEffect, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { PageScrollerContext } from "../../../app/navigation/pageScroller";
import { useCountText } from "../../../i18n";

export interface DrillDownDrawerProps {
  title: ReactNode;
  detail?: ReactNode;
  icon?: ReactNode;
  /** null while the runs are being fetched. */
  runs: readonly unknown[] | null;
  onClose: () => void;
  headerImage?: string | null;
  children?: ReactNode;
}

/** A panel over the right of the window listing the runs behind a bar or a slice. */
export function DrillDownDrawer({ title, detail, icon, runs, onClose, headerImage, children }: DrillDownDrawerProps) {
  const { t } = useTranslation();
  const countText = useCountText();
  // The panel scrolls, not the page: a long list inside draws the runs in the panel's view.
  const [panel, setPanel] = useState<HTMLDivElement | null>(null);

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => e.key === "Escape" && onClose();
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [onClose]);

  return (
    <div className="fixed inset-0 z-40 flex justify-end bg-black/50" onClick={onClose} data-testid="drill-down">
      <div
        ref={setPanel}
        role="dialog"
        aria-modal="true"
        aria-label={typeof title === "string" ? title : undefined}
        className="flex h-full w-full max-w-xl flex-col overflow-y-auto border-l border-gray-700 bg-gray-900 shadow-2xl"
        onClick={(e) => e.stopPropagation()}
      >
        {/* It clips its picture, so as a flex item it could shrink to nothing under a long list. */}
        <div className="sticky top-0 z-10 shrink-0 overflow-hidden border-b border-gray-700 bg-gray-900">
          {headerImage && (
            <img
              src={headerImage}
              alt=""
              className="pointer-events-none absolute inset-0 h-full w-full object-cover opacity-20"
              onError={(e) => (e.currentTarget.style.display = "none")}
            />
          )}
          <div className="relative flex items-start gap-3 px-4 py-3">
            {icon && <div className="mt-0.5 shrink-0">{icon}</div>}
            <div className="min-w-0 flex-1">
              <h2 className="truncate text-base font-semibold text-gray-100">{title}</h2>
              {detail && <p className="text-xs text-gray-400">{detail}</p>}
              {runs && (
                <p className="text-xs text-gray-400 tabular-nums" data-testid="drill-down-count">
                  {countText("stats_page.drill_runs", runs.length)}
                </p>
              )}
            </div>
            <button type="button" onClick={onClose} aria-label={t("stats_page.close")} className="rounded p-1 text-gray-400 hover:bg-gray-800 hover:text-gray-100">
              <X size={18} />
            </button>
          </div>
        </div>
        <div className="flex-1 p-4">
          {runs === null ? (
            <div className="flex items-center justify-center gap-2 py-12 text-sm text-gray-400">
              <Loader2 size={16} className="animate-spin" />
              {t("stats_page.loading_runs")}
            </div>
          ) : (
            panel && <PageScrollerContext.Provider value={panel}>{children}</PageScrollerContext.Provider>
          )}
        </div>
      </div>
    </div>
  );
}
