import { invoke } from "../../ipc";
import type { AppConfig } from "../../app/AppStateContext";

/** What `initialize` and `reset_to_auto_detect` answer. */
export type InitStatus =
  | { status: "ready"; config: AppConfig }
  | { status: "choose_steam_id"; steam_ids: string[] }
  | { status: "choose_profile"; steam_id: string; profiles: string[] }
  | { status: "no_steam_ids" };

export const initialize = () => invoke<InitStatus>("initialize");
export const resetToAutoDetect = () => invoke<InitStatus>("reset_to_auto_detect");
export const getProfiles = (steamId: string) => invoke<string[]>("get_profiles", { steamId });
export const saveUserConfig = (steamId: string, profile: string) => invoke<AppConfig>("save_user_config", { steamId, profile });
export const saveCustomPath = (path: string) => invoke<AppConfig>("save_custom_path", { path });
