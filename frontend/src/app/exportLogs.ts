import { invoke } from "../ipc";
import { saveFileDialog } from "./appWindow";
import { formatLogsForExport, getLogs, logExportFileName } from "./logStore";

export type ExportStatus = "empty" | "success" | "error";

/**
 * Writes the client log to a file the user picks. Resolves to null when the
 * user cancelled the dialog, so the caller can leave its status as it was.
 */
export async function exportLogsToFile(): Promise<ExportStatus | null> {
  if (getLogs().length === 0) return "empty";
  try {
    const content = formatLogsForExport();
    const path = await saveFileDialog({ defaultPath: logExportFileName(), filters: [{ name: "Text", extensions: ["txt"] }] });
    if (path === null || path === undefined) return null;
    await invoke("write_export_file", { path, content });
    return "success";
  } catch {
    return "error";
  }
}
