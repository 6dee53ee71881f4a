import { invoke } from "../../ipc";

export interface RunDirectoryInfo {
  path: string;
  file_count: number;
}

/** The stored close choice: null when none is stored; any other text is kept as the backend holds it. */
export type CloseBehavior = string | null;

export const getRunDirectoryInfo = () => invoke<RunDirectoryInfo>("get_run_directory_info");
export const getCloseBehavior = () => invoke<CloseBehavior>("get_close_behavior");
export const setCloseBehavior = (behavior: CloseBehavior) => invoke<null>("set_close_behavior", { behavior });

/** Reloading is the one thing jsdom cannot do, so tests replace it here. */
export const pageControl = {
  reload: () => window.location.reload(),
};
