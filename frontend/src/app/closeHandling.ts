import { invoke } from "../ipc";
import { appWindow } from "./appWindow";
import { isWindows, loadPlatform } from "./hooks";
import { writePendingBackup } from "./storageBackup";

export type CloseOutcome = "quit" | "hidden" | "dialog";

/**
 * Answers one close request of the backend. The acknowledgement comes first so
 * the backend's watchdog only fires when the page is not responding at all.
 * Only Windows keeps running in the tray; elsewhere closing quits at once. The
 * platform is awaited, not read from the page's state: a request that arrives
 * before the page learnt it must not quit a window that would have asked.
 * Storage changes still waiting for the mirror are written before quitting.
 */
export async function handleCloseRequest(): Promise<CloseOutcome> {
  try {
    await invoke("ack_close_request");
    if (!isWindows(await loadPlatform())) {
      await quitApp();
      return "quit";
    }
    const behavior = await invoke<string | null>("get_close_behavior");
    if (behavior === "minimize") {
      await appWindow.hide();
      return "hidden";
    }
    if (behavior === "quit") {
      await quitApp();
      return "quit";
    }
    return "dialog";
  } catch {
    return "dialog";
  }
}

/** Quits the application once the storage mirror holds every change of this page. */
export async function quitApp(): Promise<void> {
  await writePendingBackup();
  await invoke("force_quit");
}
