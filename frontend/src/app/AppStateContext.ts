import { createContext, useContext } from "react";

/** The persisted configuration: which account and profile, or which folder of run files. */
export interface AppConfig {
  steam_id: string;
  profile: string;
  custom_history_path?: string;
}

export type UpdaterStatus =
  | "idle"
  | "checking"
  | "upToDate"
  | "updateAvailable"
  | "checkFailed"
  | "downloading"
  | "installing"
  | "error";

/**
 * What the frame knows of updates. The update flow fills the rest; until it
 * exists the state stays "idle" and has no actions, so nothing shows an update.
 */
export interface UpdaterState {
  status: UpdaterStatus;
  dismissed: boolean;
  availableVersion?: string | null;
  checkForUpdate?: () => void;
  undismiss?: () => void;
}

export const IDLE_UPDATER: UpdaterState = { status: "idle", dismissed: false };

export interface AppState {
  config: AppConfig;
  setConfig: (config: AppConfig | null) => void;
  updater: UpdaterState;
  runsVersion: number;
}

export const AppStateContext = createContext<AppState | null>(null);

export function useAppState(): AppState | null {
  return useContext(AppStateContext);
}
