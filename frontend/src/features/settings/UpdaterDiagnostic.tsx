import { useState } from "react";
import { useTranslation } from "react-i18next";
import type { UpdaterState } from "../../app/AppStateContext";
import type { UpdaterDiagnosis } from "../updater";

/** Runs the updater diagnostic on demand and shows its report; offered when a check has failed. */
export function UpdaterDiagnostic({ diagnose }: { diagnose: UpdaterState["diagnoseUpdater"] }) {
  const { t } = useTranslation();
  const [running, setRunning] = useState(false);
  const [result, setResult] = useState<UpdaterDiagnosis | null>(null);

  const run = async () => {
    setResult(null);
    setRunning(true);
    try {
      setResult(await diagnose());
    } catch (err) {
      setResult({ url: "?", results: [`Diagnostic error: ${err instanceof Error ? err.message : String(err)}`] });
    } finally {
      setRunning(false);
    }
  };

  return (
    <div className="mt-5 text-sm">
      <button
        type="button"
        onClick={() => void run()}
        disabled={running}
        className="rounded-md bg-gray-700 px-3 py-1.5 hover:bg-gray-600 disabled:cursor-not-allowed disabled:opacity-50"
      >
        {t(running ? "settings.diagnostic_running" : "settings.run_diagnostic")}
      </button>
      {result && (
        <div className="mt-2 space-y-1 rounded-md border border-gray-700 bg-gray-900/60 p-3 text-xs" data-testid="settings-diagnostic">
          <p>
            <span className="text-gray-400">{t("settings.endpoint")}</span> <span className="font-mono break-all">{result.url}</span>
          </p>
          {result.results.map((line, i) => (
            <p key={i} className="font-mono break-all text-gray-300">
              {line}
            </p>
          ))}
        </div>
      )}
    </div>
  );
}
