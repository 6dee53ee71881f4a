import { createContext, useContext } from "react";
import type { UpdaterState } from "../features/updater/types";

export type { UpdaterState, UpdaterStatus } from "../features/updater/types";

/** The persisted configuration: which account and profile, or which folder of run files. */
export interface AppConfig {
  steam_id: string;
  profile: string;
  custom_history_path?: string;
}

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
