import type { KeyboardEvent } from "react";
import { useTranslation } from "react-i18next";
import { HANDLE_MAX_LENGTH, handleStatus } from "./accountRules";

export interface HandleFieldProps {
  value: string;
  available: boolean | null;
  onChange: (text: string) => void;
  onKeyDown?: (e: KeyboardEvent<HTMLInputElement>) => void;
}

/** The handle input with its format hint and availability line, shared by onboarding and the account editor. */
export function HandleField({ value, available, onChange, onKeyDown }: HandleFieldProps) {
  const { t } = useTranslation();
  const status = handleStatus(value, available);
  return (
    <div className="flex flex-col gap-1">
      <input
        autoFocus
        value={value}
        maxLength={HANDLE_MAX_LENGTH}
        placeholder={t("onboarding.handle_placeholder")}
        onChange={(e) => onChange(e.target.value)}
        onKeyDown={onKeyDown}
        className="w-full rounded-lg border border-gray-600 bg-gray-900 px-3 py-2 text-sm text-gray-100 focus:border-emerald-500 focus:outline-none"
      />
      {status === "hint" && <p className="text-xs text-amber-400">{t("onboarding.handle_hint")}</p>}
      {status === "available" && <p className="text-xs text-emerald-400">{t("onboarding.handle_available")}</p>}
      {status === "taken" && <p className="text-xs text-red-400">{t("onboarding.handle_taken")}</p>}
    </div>
  );
}
