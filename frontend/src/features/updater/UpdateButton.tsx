import { Download } from "lucide-react";
import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import type { UpdaterState } from "./types";

/** How long the ring pulses when the button first shows: three one-second pulses. */
export const PULSE_MS = 3000;
/** After this long on offer without interruption, the button spells out what it is for. */
export const LABEL_AFTER_MS = 60_000;

/** The title bar's update button, shown while an update is on offer, dismissed or not. */
export function UpdateButton({ updater }: { updater: UpdaterState }) {
  const { t } = useTranslation();
  const available = updater.status === "updateAvailable";
  // Both flags live as long as the title bar, so the button stays mounted and renders nothing when hidden.
  const [pulseDone, setPulseDone] = useState(false);
  const [showLabel, setShowLabel] = useState(false);

  useEffect(() => {
    if (!available || pulseDone) return;
    const timer = setTimeout(() => setPulseDone(true), PULSE_MS);
    return () => clearTimeout(timer);
  }, [available, pulseDone]);

  useEffect(() => {
    if (!available || showLabel) return;
    const timer = setTimeout(() => setShowLabel(true), LABEL_AFTER_MS);
    return () => clearTimeout(timer);
  }, [available, showLabel]);

  const action = updater.updateAction;
  if (!available || action === null) return null;

  const onClick = () => void (action === "install" ? updater.downloadAndInstall() : updater.openManualDownload());

  return (
    <button
      type="button"
      tabIndex={-1}
      title={t("title_bar.update", { version: updater.availableVersion ?? "" }).trim()}
      aria-label={t("title_bar.update", { version: updater.availableVersion ?? "" }).trim()}
      onClick={onClick}
      className={`relative flex h-6 items-center justify-center gap-1 text-amber-400 transition-colors hover:bg-gray-700/60 hover:text-amber-300 ${showLabel ? "px-2" : "w-9"}`}
    >
      <span className="relative flex items-center justify-center">
        {!pulseDone && (
          <span data-testid="update-pulse" className="absolute h-4 w-4 animate-[ping_1s_ease-in-out_3] rounded-full bg-amber-400/40" />
        )}
        <Download size={12} strokeWidth={3} />
      </span>
      {showLabel && <span className="text-[10px] font-semibold">{t("title_bar.update_short")}</span>}
    </button>
  );
}
