import { EyeOff, Globe, Lock, type LucideIcon } from "lucide-react";
import { useTranslation } from "react-i18next";
import { UPLOAD_MODES, type UploadMode } from "../cloud";

const LOOK: Record<UploadMode, { icon: LucideIcon; selected: string }> = {
  public: { icon: Globe, selected: "border-emerald-500 bg-emerald-500/10" },
  anonymous: { icon: EyeOff, selected: "border-blue-500 bg-blue-500/10" },
  private: { icon: Lock, selected: "border-gray-400 bg-gray-500/10" },
};

export interface UploadModePickerProps {
  value: UploadMode;
  onChange: (mode: UploadMode) => void;
  disabled?: boolean;
}

export function UploadModePicker({ value, onChange, disabled = false }: UploadModePickerProps) {
  const { t } = useTranslation();
  return (
    <div role="radiogroup" className={`flex flex-col gap-2 ${disabled ? "opacity-50" : ""}`}>
      {UPLOAD_MODES.map((mode) => {
        const { icon: Icon, selected } = LOOK[mode];
        const checked = mode === value;
        return (
          <button
            key={mode}
            type="button"
            role="radio"
            aria-checked={checked}
            disabled={disabled}
            onClick={() => onChange(mode)}
            className={`flex items-start gap-3 rounded-lg border p-3 text-left ${checked ? selected : "border-gray-700 hover:border-gray-500"} ${disabled ? "cursor-not-allowed" : ""}`}
          >
            <Icon size={18} className="mt-0.5 shrink-0 text-gray-300" />
            <span>
              <span className="block text-sm font-medium text-gray-100">{t(`upload_mode.${mode}`)}</span>
              <span className="block text-xs text-gray-400">{t(`upload_mode.${mode}_desc`)}</span>
            </span>
          </button>
        );
      })}
    </div>
  );
}
