import { FolderOpen, RotateCcw } from "lucide-react";
import type { ReactNode } from "react";
import { Trans, useTranslation } from "react-i18next";
import type { AppConfig } from "../../app/AppStateContext";
import { useCountText } from "../../i18n";
import { mono, SettingsCard } from "./SettingsCard";
import type { RunDirectoryInfo } from "./settingsApi";

export interface DataSourceProps {
  config: AppConfig;
  info: RunDirectoryInfo | null;
  error: string | null;
  saved: boolean;
  onBrowse: () => void;
  onReset: () => void;
}

export function DataSourceSection({ config, info, error, saved, onBrowse, onReset }: DataSourceProps) {
  const { t } = useTranslation();
  const countText = useCountText();
  const custom = Boolean(config.custom_history_path);
  const row = (label: string, value: ReactNode, testId: string) => (
    <div className="flex gap-2" data-testid={testId}>
      <dt className="shrink-0 text-gray-400">{label}</dt>
      <dd className="min-w-0">{value}</dd>
    </div>
  );

  return (
    <SettingsCard title={t("settings.data_source")} description={t("settings.data_source_desc")} testId="settings-data-source">
      <p className="mb-3 text-xs text-gray-500">
        <Trans i18nKey="settings.path_hint" components={[mono, mono]} />
      </p>
      <dl className="mb-3 space-y-1 text-sm">
        {row(t("settings.mode"), custom ? t("settings.mode_custom") : t("settings.mode_auto"), "settings-mode")}
        {!custom && config.steam_id !== "" && (
          <>
            {row(t("settings.steam_id"), <span className="font-mono text-emerald-400">{config.steam_id}</span>, "settings-steam-id")}
            {row(t("settings.profile"), config.profile, "settings-profile")}
          </>
        )}
        {info && row(t("settings.path"), <span className="font-mono text-xs break-all">{info.path}</span>, "settings-path")}
      </dl>
      {error && (
        <p className="mb-2 text-sm break-all text-red-400" role="alert">
          {error}
        </p>
      )}
      {saved && <p className="mb-2 text-sm text-emerald-400">{t("settings.saved")}</p>}
      <div className="flex flex-wrap items-center gap-2">
        <button type="button" onClick={onBrowse} className="flex items-center gap-1.5 rounded-md bg-gray-700 px-3 py-1.5 text-sm hover:bg-gray-600">
          <FolderOpen size={14} aria-hidden="true" />
          {t("settings.browse")}
        </button>
        {custom && (
          <button type="button" onClick={onReset} className="flex items-center gap-1.5 rounded-md bg-gray-700 px-3 py-1.5 text-sm hover:bg-gray-600">
            <RotateCcw size={14} aria-hidden="true" />
            {t("settings.reset_auto")}
          </button>
        )}
        {info && info.file_count > 0 && (
          <span className="ml-auto text-xs text-gray-400" data-testid="settings-file-count">
            {countText("settings.file_count", info.file_count)}
          </span>
        )}
      </div>
    </SettingsCard>
  );
}
