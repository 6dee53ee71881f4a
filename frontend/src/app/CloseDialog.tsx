import { useState } from "react";
import { useTranslation } from "react-i18next";
import { invoke } from "../ipc";
import { appWindow } from "./appWindow";
import { quitApp } from "./closeHandling";

/**
 * Asks whether closing hides to the tray or quits. A failing call leaves the
 * dialog open and rethrows, so the global handlers record it.
 */
export function CloseDialog({ onClose }: { onClose: () => void }) {
  const { t } = useTranslation();
  const [remember, setRemember] = useState(false);

  const minimize = async () => {
    if (remember) await invoke("set_close_behavior", { behavior: "minimize" });
    await appWindow.hide();
    onClose();
  };
  const quit = async () => {
    if (remember) await invoke("set_close_behavior", { behavior: "quit" });
    await quitApp();
  };

  return (
    <div className="fixed inset-0 z-[60] flex items-center justify-center bg-black/60" role="dialog" aria-modal="true" aria-labelledby="close-dialog-title">
      <div className="w-80 rounded-xl border border-gray-700 bg-gray-900 p-5 shadow-2xl">
        <h2 id="close-dialog-title" className="mb-4 text-base font-semibold text-gray-100">
          {t("tray.close_title")}
        </h2>
        <div className="grid grid-cols-2 gap-2">
          <button type="button" onClick={() => void minimize()} className="rounded-lg bg-gray-700 px-3 py-2 text-sm text-gray-100 hover:bg-gray-600">
            {t("tray.minimize")}
          </button>
          <button type="button" onClick={() => void quit()} className="rounded-lg bg-red-600/80 px-3 py-2 text-sm text-white hover:bg-red-600">
            {t("tray.quit")}
          </button>
        </div>
        <label className="mt-4 flex items-center gap-2 text-sm text-gray-400">
          <input type="checkbox" checked={remember} onChange={(e) => setRemember(e.target.checked)} />
          {t("tray.remember")}
        </label>
      </div>
    </div>
  );
}
