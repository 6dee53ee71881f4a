import { Component, type ErrorInfo, type ReactNode } from "react";
import { exportLogsToFile, type ExportStatus } from "./exportLogs";
import { createLogger } from "./logStore";

const log = createLogger("ErrorBoundary");

/** Used when the boundary has no translation function (the localisation itself may have failed). */
const ENGLISH: Record<string, string> = {
  "error_boundary.title": "Something went wrong",
  "error_boundary.description":
    "An unexpected error occurred. Export the logs below before restarting to help diagnose the issue.",
  "error_boundary.export_logs": "Export logs",
  "error_boundary.restart": "Restart",
  "settings.export_logs_success": "Logs exported successfully",
  "settings.export_logs_error": "Failed to export logs",
  "settings.export_logs_empty": "No logs to export",
};

interface Props {
  t?: (key: string) => string;
  children?: ReactNode;
  /** How "Restart" reloads; the page by default. */
  reload?: () => void;
}

interface State {
  hasError: boolean;
  error: Error | null;
  exportStatus: ExportStatus | null;
}

const STATUS_STYLE: Record<ExportStatus, { key: string; className: string }> = {
  success: { key: "settings.export_logs_success", className: "text-emerald-400" },
  error: { key: "settings.export_logs_error", className: "text-red-400" },
  empty: { key: "settings.export_logs_empty", className: "text-gray-400" },
};

export class ErrorBoundary extends Component<Props, State> {
  override state: State = { hasError: false, error: null, exportStatus: null };

  static getDerivedStateFromError(error: Error): Partial<State> {
    return { hasError: true, error };
  }

  override componentDidCatch(error: Error, info: ErrorInfo): void {
    log.error(error.message, error.stack ?? "", info.componentStack ?? "");
  }

  private text(key: string): string {
    return this.props.t ? this.props.t(key) : (ENGLISH[key] ?? key);
  }

  private exportLogs = async () => {
    const status = await exportLogsToFile();
    if (status !== null) this.setState({ exportStatus: status });
  };

  private restart = () => {
    this.setState({ hasError: false, error: null });
    (this.props.reload ?? (() => window.location.reload()))();
  };

  override render() {
    if (!this.state.hasError) return this.props.children;
    const status = this.state.exportStatus ? STATUS_STYLE[this.state.exportStatus] : null;
    return (
      <div className="fixed inset-0 flex items-center justify-center bg-gray-950 p-6">
        <div role="alert" className="w-full max-w-lg rounded-xl border border-gray-700 bg-gray-900 p-6 shadow-2xl">
          <h1 className="mb-2 text-lg font-semibold text-gray-100">{this.text("error_boundary.title")}</h1>
          <p className="mb-4 text-sm text-gray-400">{this.text("error_boundary.description")}</p>
          <pre className="mb-4 max-h-40 overflow-auto rounded bg-red-950/40 p-3 font-mono text-xs whitespace-pre-wrap text-red-300">
            {this.state.error?.message}
          </pre>
          <div className="flex gap-2">
            <button type="button" onClick={() => void this.exportLogs()} className="rounded-lg bg-gray-700 px-3 py-2 text-sm text-gray-100 hover:bg-gray-600">
              {this.text("error_boundary.export_logs")}
            </button>
            <button type="button" onClick={this.restart} className="rounded-lg bg-emerald-600 px-3 py-2 text-sm text-white hover:bg-emerald-500">
              {this.text("error_boundary.restart")}
            </button>
          </div>
          {status && <p className={`mt-3 text-sm ${status.className}`}>{this.text(status.key)}</p>}
        </div>
      </div>
    );
  }
}
