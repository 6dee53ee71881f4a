import { Bug, Copy, Minus, Square, X } from "lucide-react";
import { useEffect, useState, type MouseEvent, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { LazyBugReportDialog } from "../features/bugReport";
import { UpdateButton } from "../features/updater";
import { HoverTooltip } from "../ui";
import { appWindow } from "./appWindow";
import { useAppState } from "./AppStateContext";

/** A press counts for the window only on the bar itself or on a marked drag region. */
function isDragTarget(e: MouseEvent<HTMLElement>): boolean {
  const target = e.target as HTMLElement;
  return target === e.currentTarget || target.hasAttribute("data-drag-region");
}

function BarButton({ label, onClick, danger = false, children }: { label: string; onClick: () => void; danger?: boolean; children: ReactNode }) {
  return (
    <button
      type="button"
      tabIndex={-1}
      aria-label={label}
      onClick={onClick}
      className={`flex h-6 w-9 items-center justify-center text-gray-400 transition-colors hover:text-gray-100 ${danger ? "hover:bg-red-600" : "hover:bg-gray-700/60"}`}
    >
      {children}
    </button>
  );
}

/** The frameless window's own title bar: drag handle and window buttons. */
export function TitleBar() {
  const { t } = useTranslation();
  const [maximized, setMaximized] = useState(false);
  const [bugReportOpen, setBugReportOpen] = useState(false);
  const updater = useAppState()?.updater;

  useEffect(() => {
    let live = true;
    let unlisten: (() => void) | undefined;
    const refresh = () => {
      appWindow.isMaximized().then((m) => live && setMaximized(m), () => {});
    };
    refresh();
    appWindow.onResized(refresh).then(
      (stop) => {
        if (live) unlisten = stop;
        else stop();
      },
      () => {},
    );
    return () => {
      live = false;
      unlisten?.();
    };
  }, []);

  return (
    <div
      data-testid="title-bar"
      className="flex h-6 w-full shrink-0 items-center justify-end bg-gray-950 select-none"
      onMouseDown={(e) => {
        if (isDragTarget(e)) void appWindow.startDragging();
      }}
      onDoubleClick={(e) => {
        if (isDragTarget(e)) void appWindow.toggleMaximize();
      }}
    >
      <div data-drag-region="true" className="h-full flex-1" />
      {updater && <UpdateButton updater={updater} />}
      <HoverTooltip content={t("bug_report.title")}>
        <BarButton label={t("bug_report.title")} onClick={() => setBugReportOpen(true)}>
          <Bug size={12} />
        </BarButton>
      </HoverTooltip>
      <BarButton label={t("title_bar.minimize")} onClick={() => void appWindow.minimize()}>
        <Minus size={12} />
      </BarButton>
      <BarButton label={maximized ? t("title_bar.restore") : t("title_bar.maximize")} onClick={() => void appWindow.toggleMaximize()}>
        {maximized ? <Copy size={10} data-testid="icon-restore" /> : <Square size={10} data-testid="icon-maximize" />}
      </BarButton>
      <BarButton label={t("title_bar.close")} danger onClick={() => void appWindow.close()}>
        <X size={14} />
      </BarButton>
      <LazyBugReportDialog open={bugReportOpen} onClose={() => setBugReportOpen(false)} />
    </div>
  );
}
