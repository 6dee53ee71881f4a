import { invoke } from "../ipc";

let reported = false;

/**
 * Tells the backend's start-up guard that this page load got as far as a
 * rendered frame. Once per page load; a failure changes nothing for the page.
 */
export function reportStartup(): void {
  if (reported) return;
  reported = true;
  invoke("mark_startup_success").catch(() => {});
}
