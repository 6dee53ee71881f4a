import { Bug, ChevronDown, ChevronRight, FileDown, Trash2 } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { exportLogsToFile, type ExportStatus } from "../../app/exportLogs";
import { formatLogsForExport } from "../../app/logStore";
import { LazyBugReportDialog } from "../bugReport";
import { SettingsCard } from "./SettingsCard";
import { pageControl } from "./settingsApi";
import { clearLocalStorageKeepingBackup } from "../../app/storageBackup";
import { useTimedValue } from "./useTimedValue";

const STATUS_CLASS: Record<ExportStatus, string> = { success: "text-emerald-400", error: "text-red-400", empty: "text-gray-400" };
const STATUS_KEY: Record<ExportStatus, string> = {
  success: "settings.export_logs_success",
  error: "settings.export_logs_error",
  empty: "settings.export_logs_empty",
};

export function DiagnosticsSection() {
  const { t } = useTranslation();
  const [exportStatus, showExportStatus] = useTimedValue<ExportStatus | null>(null);
  const [logOpen, setLogOpen] = useState(false);
  const [logText, setLogText] = useState("");
  const [bugReportOpen, setBugReportOpen] = useState(false);
  const [armed, arm, disarm] = useTimedValue(false);
  const [clearStatus, showClearStatus] = useTimedValue<"success" | "error" | null>(null);

  const exportLogs = async () => {
    const status = await exportLogsToFile();
    if (status !== null) showExportStatus(status, 3000);
  };

  const toggleLog = () => {
    // A snapshot: the view does not follow new entries until it is reopened.
    if (!logOpen) setLogText(formatLogsForExport());
    setLogOpen(!logOpen);
  };

  const clearLocalData = () => {
    if (!armed) {
      arm(true, 5000);
      return;
    }
    // The backup file is left alone on purpose: the mirrored keys come back from it.
    clearLocalStorageKeepingBackup().then(
      () => {
        showClearStatus("success", 3000);
        setTimeout(() => pageControl.reload(), 800);
      },
      () => {
        disarm();
        showClearStatus("error", 3000);
      },
    );
  };

  const Chevron = logOpen ? ChevronDown : ChevronRight;
  const button = "flex items-center gap-1.5 rounded-md bg-gray-700 px-3 py-1.5 text-sm hover:bg-gray-600";

  return (
    <SettingsCard title={t("settings.diagnostics")} description={t("settings.diagnostics_desc")} testId="settings-diagnostics">
      <div className="flex flex-wrap items-center gap-2">
        <button type="button" onClick={() => void exportLogs()} className={button}>
          <FileDown size={14} aria-hidden="true" />
          {t("settings.export_logs")}
        </button>
        <button type="button" onClick={() => setBugReportOpen(true)} className={button}>
          <Bug size={14} aria-hidden="true" />
          {t("bug_report.title")}
        </button>
        {exportStatus && (
          <span className={`text-sm ${STATUS_CLASS[exportStatus]}`} role="status">
            {t(STATUS_KEY[exportStatus])}
          </span>
        )}
      </div>
      <button type="button" onClick={toggleLog} aria-expanded={logOpen} className="mt-3 flex items-center gap-1 text-sm text-gray-300 hover:text-gray-100">
        <Chevron size={14} aria-hidden="true" />
        {t("settings.view_logs")}
      </button>
      {logOpen && (
        <textarea
          readOnly
          value={logText}
          aria-label={t("settings.view_logs")}
          className="mt-2 h-48 w-full resize-y rounded-md border border-gray-700 bg-gray-950 p-2 font-mono text-xs text-gray-300"
        />
      )}
      <div className="mt-4 flex flex-wrap items-center gap-2">
        <button
          type="button"
          onClick={clearLocalData}
          className={armed ? "flex items-center gap-1.5 rounded-md bg-amber-600 px-3 py-1.5 text-sm font-medium text-white hover:bg-amber-500" : button}
        >
          <Trash2 size={14} aria-hidden="true" />
          {armed ? t("settings.clear_storage_confirm") : t("settings.clear_storage")}
        </button>
        {clearStatus === "success" && <span className="text-sm text-emerald-400">{t("settings.clear_storage_success")}</span>}
        {clearStatus === "error" && <span className="text-sm text-red-400">{t("settings.clear_storage_error")}</span>}
      </div>
      <p className="mt-2 text-xs text-gray-500">{t("settings.clear_storage_disclaimer")}</p>
      <LazyBugReportDialog open={bugReportOpen} onClose={() => setBugReportOpen(false)} />
    </SettingsCard>
  );
}
