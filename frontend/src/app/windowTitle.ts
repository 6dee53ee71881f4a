import { invoke } from "../ipc";
import { appWindow } from "./appWindow";

export function windowTitleFor(environment: string): string {
  return environment === "portable" ? "Zorv Beta - Portable" : "Zorv Beta";
}

/** Sets the title from the installation kind; when that is unknown the configured "Zorv" stays. */
export async function applyWindowTitle(): Promise<void> {
  let environment: string;
  try {
    environment = await invoke<string>("get_app_environment");
  } catch {
    return;
  }
  await appWindow.setTitle(windowTitleFor(environment));
}
