import { useTranslation } from "react-i18next";
import type { UpdaterState } from "../../app/AppStateContext";

const BUSY = new Set(["checking", "downloading", "installing"]);

/**
 * The update controls as far as the frame's updater state reaches: the check
 * button (usable once the updater offers a check) and the status line.
 */
export function UpdateControls({ updater }: { updater: UpdaterState }) {
  const { t } = useTranslation();
  const { status } = updater;

  const statusText = (() => {
    switch (status) {
      case "checking":
        return <span className="text-gray-400">{t("settings.checking")}</span>;
      case "upToDate":
        return <span className="text-gray-400">{t("settings.up_to_date")}</span>;
      case "updateAvailable":
        return <span className="text-emerald-400">{t("settings.update_available", { version: updater.availableVersion ?? "" })}</span>;
      case "checkFailed":
        return <span className="text-red-400">{t("settings.check_failed")}</span>;
      case "downloading":
        return <span className="text-gray-400">{t("settings.downloading")}</span>;
      case "installing":
        return <span className="text-gray-400">{t("settings.installing")}</span>;
      default:
        return null;
    }
  })();

  return (
    <div className="flex flex-wrap items-center gap-3 text-sm" data-testid="update-controls">
      <button
        type="button"
        onClick={() => updater.checkForUpdate?.()}
        disabled={!updater.checkForUpdate || BUSY.has(status)}
        className="rounded-md bg-gray-700 px-3 py-1.5 hover:bg-gray-600 disabled:cursor-not-allowed disabled:opacity-50"
      >
        {t("settings.check_updates")}
      </button>
      {statusText}
    </div>
  );
}
