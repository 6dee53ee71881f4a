import { X } from "lucide-react";
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useAppState } from "../../app/AppStateContext";
import type { UpdaterState, UpdaterStatus } from "./types";
import { UpdateProgressBar } from "./UpdateProgressBar";
import { downloadPercent } from "./updaterFormat";
import { useNumberFormat } from "../../i18n/numberFormat";

const SHOWN: ReadonlySet<UpdaterStatus> = new Set(["updateAvailable", "downloading", "installing", "error"]);

/** Whether the banner has anything to say for this state. A failed check is the settings page's business. */
export function bannerVisible(u: UpdaterState): boolean {
  if (u.isNexus || (u.isLinux && !u.isAppImage) || u.dismissed) return false;
  return SHOWN.has(u.status);
}

function BannerButton({ onClick, children }: { onClick: () => void; children: ReactNode }) {
  return (
    <button type="button" onClick={onClick} className="shrink-0 rounded bg-amber-500 px-2.5 py-0.5 text-xs font-semibold text-gray-950 hover:bg-amber-400">
      {children}
    </button>
  );
}

function DismissButton({ onClick, label }: { onClick: () => void; label: string }) {
  return (
    <button type="button" aria-label={label} onClick={onClick} className="shrink-0 rounded p-0.5 text-amber-200 hover:bg-amber-500/20 hover:text-amber-50">
      <X size={16} />
    </button>
  );
}

/** The bar across the top of the window that offers an update and follows its installation. */
export function UpdateBanner() {
  const { t } = useTranslation();
  const fmt = useNumberFormat();
  const updater = useAppState()?.updater;
  if (!updater || !bannerVisible(updater)) return null;

  const { status } = updater;
  const manual = () => void updater.openManualDownload();
  let content: ReactNode;
  if (status === "updateAvailable") {
    content = (
      <>
        <span className="min-w-0 flex-1 truncate">{t("settings.update_available", { version: updater.availableVersion ?? "" })}</span>
        {updater.updateAction === "install" && <BannerButton onClick={() => void updater.downloadAndInstall()}>{t("settings.update_now")}</BannerButton>}
        {updater.updateAction === "downloadPage" && <BannerButton onClick={manual}>{t("settings.download_update")}</BannerButton>}
        <DismissButton onClick={updater.dismiss} label={t("settings.dismiss")} />
      </>
    );
  } else if (status === "error") {
    content = (
      <>
        <span className="min-w-0 flex-1 truncate" role="alert">
          {t("settings.update_failed", { message: updater.errorMessage ?? "" })}
        </span>
        <BannerButton onClick={() => void updater.retry()}>{t("settings.retry")}</BannerButton>
        {updater.hasDownloadPage && <BannerButton onClick={manual}>{t("settings.download_manually")}</BannerButton>}
        <DismissButton onClick={updater.dismiss} label={t("settings.dismiss")} />
      </>
    );
  } else {
    const percent = downloadPercent(status, updater.downloadProgress, updater.contentLength);
    content = (
      <>
        <span className="shrink-0">{t(status === "downloading" ? "settings.downloading" : "settings.installing")}</span>
        <UpdateProgressBar percent={percent} className="h-1.5 flex-1" />
        {percent !== null && <span className="w-12 shrink-0 text-right tabular-nums">{fmt.percent(percent, 0)}</span>}
      </>
    );
  }

  return (
    <div
      data-testid="update-banner"
      className="fixed inset-x-0 top-0 z-50 flex items-center gap-3 border-b border-amber-500/40 bg-amber-900/60 px-4 py-1.5 text-sm text-amber-100 backdrop-blur-md"
    >
      {content}
    </div>
  );
}
