import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useTimeFormat } from "../../i18n/dateFormat";
import type { UpdaterState, UpdaterStatus } from "../../app/AppStateContext";
import { cleanReleaseNotes } from "../patchNotes";
import { downloadPercent, UpdateProgressBar } from "../updater";

const BUSY: ReadonlySet<UpdaterStatus> = new Set(["checking", "downloading", "installing"]);

function LinkButton({ onClick, children }: { onClick: () => void; children: ReactNode }) {
  return (
    <button type="button" onClick={onClick} className="text-emerald-400 hover:underline">
      {children}
    </button>
  );
}

function ActionButton({ onClick, children }: { onClick: () => void; children: ReactNode }) {
  return (
    <button type="button" onClick={onClick} className="rounded-md bg-emerald-600 px-3 py-1 text-white hover:bg-emerald-500">
      {children}
    </button>
  );
}

function Progress({ updater }: { updater: UpdaterState }) {
  const { t } = useTranslation();
  const percent = downloadPercent(updater.status, updater.downloadProgress, updater.contentLength);
  return (
    <div className="w-full" data-testid="settings-update-progress">
      <div className="mb-1 flex justify-between text-gray-400">
        <span>{t(updater.status === "downloading" ? "settings.downloading" : "settings.installing")}</span>
        {percent !== null && <span className="tabular-nums">{percent}%</span>}
      </div>
      <UpdateProgressBar percent={percent} className="h-1" />
    </div>
  );
}

/** The about section's update controls: the check button and what the update flow is doing. */
export function UpdateControls({ updater }: { updater: UpdaterState }) {
  const { t } = useTranslation();
  const time = useTimeFormat();
  const { status } = updater;
  const manual = () => void updater.openManualDownload();

  const statusContent = (() => {
    switch (status) {
      case "checking":
        return <span className="text-gray-400">{t("settings.checking")}</span>;
      case "upToDate":
        return <span className="text-gray-400">{t("settings.up_to_date")}</span>;
      case "updateAvailable":
        return (
          <>
            <span className="text-emerald-400">{t("settings.update_available", { version: updater.availableVersion ?? "" })}</span>
            {updater.updateAction === "install" && <ActionButton onClick={() => void updater.downloadAndInstall()}>{t("settings.update_now")}</ActionButton>}
            {updater.updateAction === "downloadPage" && <ActionButton onClick={manual}>{t("settings.download_update")}</ActionButton>}
          </>
        );
      case "checkFailed":
        return (
          <>
            <span className="text-red-400">{t("settings.check_failed")}</span>
            {updater.checkError && (
              <span className="font-mono text-xs text-red-400" data-testid="settings-check-error">
                {updater.checkError}
              </span>
            )}
            {updater.hasDownloadPage && <LinkButton onClick={manual}>{t("settings.download_manually")}</LinkButton>}
          </>
        );
      case "downloading":
      case "installing":
        return <Progress updater={updater} />;
      case "error":
        return (
          <>
            <span className="text-red-400">{t("settings.update_failed", { message: updater.errorMessage ?? "" })}</span>
            <LinkButton onClick={() => void updater.retry()}>{t("settings.retry")}</LinkButton>
            {updater.hasDownloadPage && <LinkButton onClick={manual}>{t("settings.download_manually")}</LinkButton>}
          </>
        );
      default:
        return null;
    }
  })();

  const notes = status === "updateAvailable" && updater.releaseNotes ? cleanReleaseNotes(updater.releaseNotes) : [];

  return (
    <div className="space-y-2 text-sm" data-testid="update-controls">
      <div className="flex flex-wrap items-center gap-3">
        <button
          type="button"
          onClick={() => void updater.checkForUpdate()}
          disabled={BUSY.has(status)}
          className="rounded-md bg-gray-700 px-3 py-1.5 hover:bg-gray-600 disabled:cursor-not-allowed disabled:opacity-50"
        >
          {t("settings.check_updates")}
        </button>
        {statusContent}
      </div>
      {updater.lastCheckedAt && status !== "checking" && (
        <p className="text-xs text-gray-500" data-testid="settings-last-checked">
          {t("settings.last_checked", { time: time(updater.lastCheckedAt) })}
        </p>
      )}
      {notes.length > 0 && (
        <div className="max-h-48 overflow-y-auto rounded-md border border-gray-700 bg-gray-900/60 p-3" data-testid="settings-whats-new">
          <h4 className="mb-1 text-xs font-semibold text-gray-300">{t("settings.whats_new", { version: updater.availableVersion ?? "" })}</h4>
          <ul className="list-disc space-y-0.5 pl-5 text-gray-400">
            {notes.map((line, i) => (
              <li key={i}>{line}</li>
            ))}
          </ul>
        </div>
      )}
    </div>
  );
}
