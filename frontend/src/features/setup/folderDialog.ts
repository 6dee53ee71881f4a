import { invoke } from "../../ipc";

/** The title of the native folder dialog; fixed English, as the shell shows it. */
export const RUN_FOLDER_DIALOG_TITLE = "Select folder containing .run files";

/** Asks the user for a folder of run files: its path, or null when the dialog was cancelled. */
export async function pickRunFolder(): Promise<string | null> {
  const answer = await invoke<unknown>("plugin:dialog|open", {
    options: { directory: true, multiple: false, title: RUN_FOLDER_DIALOG_TITLE },
  });
  return typeof answer === "string" ? answer : null;
}
