import { Lock, Users } from "lucide-react";
import { useCallback, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { ToggleSwitch, useOutsidePress } from "../../../ui";

export interface CompareControlProps {
  /** Signed in and sharing runs (anonymously or publicly). */
  allowed: boolean;
  signedIn: boolean;
  checked: boolean;
  onChange: (next: boolean) => void;
  busy: boolean;
}

/**
 * The "Compare to community" switch. Without permission it is a locked button
 * whose panel says what unlocks it and leads to the account page.
 */
export function CompareControl({ allowed, signedIn, checked, onChange, busy }: CompareControlProps) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const [panelOpen, setPanelOpen] = useState(false);
  const box = useRef<HTMLDivElement>(null);

  useOutsidePress(panelOpen, box, useCallback(() => setPanelOpen(false), []));

  if (allowed) {
    return <ToggleSwitch checked={checked} onChange={onChange} loading={busy} label={t("stats_page.compare")} icon={<Users size={14} />} />;
  }
  return (
    <div ref={box} className="relative">
      <button
        type="button"
        onClick={() => setPanelOpen((open) => !open)}
        aria-expanded={panelOpen}
        className="inline-flex items-center gap-1.5 rounded-md border border-gray-700 bg-gray-800 px-2 py-1 text-xs text-gray-500 opacity-70 hover:opacity-100"
        data-testid="compare-locked"
      >
        <Lock size={12} />
        {t("stats_page.compare")}
      </button>
      {panelOpen && (
        <div className="absolute right-0 top-full z-30 mt-2 w-64 rounded-lg border border-gray-700 bg-gray-900 p-3 shadow-xl" role="dialog">
          <p className="mb-3 text-xs text-gray-300">{t("stats_page.compare_locked")}</p>
          <button
            type="button"
            onClick={() => {
              setPanelOpen(false);
              void navigate("/account");
            }}
            className="w-full rounded-md bg-emerald-600 px-3 py-1.5 text-xs font-medium text-white hover:bg-emerald-500"
          >
            {signedIn ? t("stats_page.switch_anonymous") : t("stats_page.create_account")}
          </button>
        </div>
      )}
    </div>
  );
}
