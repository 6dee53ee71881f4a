import { useTranslation } from "react-i18next";
import { SettingsCard } from "./SettingsCard";
import type { CloseBehavior } from "./settingsApi";

const OPTIONS: { value: CloseBehavior; label: string }[] = [
  { value: null, label: "settings.close_ask" },
  { value: "minimize", label: "settings.close_minimize" },
  { value: "quit", label: "settings.close_quit" },
];

/** `stored` is undefined until the backend answered; nothing is checked then. */
export function CloseBehaviorSection({ stored, onChoose }: { stored: CloseBehavior | undefined; onChoose: (value: CloseBehavior) => void }) {
  const { t } = useTranslation();
  return (
    <SettingsCard title={t("settings.close_behavior")} description={t("settings.close_behavior_desc")} testId="settings-close">
      <div role="radiogroup" className="space-y-1.5">
        {OPTIONS.map((option) => (
          <label key={option.label} className="flex cursor-pointer items-center gap-2 text-sm">
            <input
              type="radio"
              name="close_behavior"
              checked={stored !== undefined && stored === option.value}
              onChange={() => onChoose(option.value)}
              className="accent-emerald-500"
            />
            {t(option.label)}
          </label>
        ))}
      </div>
    </SettingsCard>
  );
}
