import { FolderOpen } from "lucide-react";
import { useEffect, useRef, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import type { AppConfig } from "../../app/AppStateContext";
import { describeFailure } from "../../ipc";
import { pickRunFolder } from "./folderDialog";
import { getProfiles, initialize, saveCustomPath, saveUserConfig } from "./setupApi";

type Screen = "loading" | "choose_steam_id" | "choose_profile" | "no_steam_ids" | "error";

interface SetupState {
  screen: Screen;
  steamIds: string[];
  profiles: string[];
  chosenSteamId: string | null;
  error: string | null;
}

const INITIAL: SetupState = { screen: "loading", steamIds: [], profiles: [], chosenSteamId: null, error: null };

/**
 * The first-run setup: asks the backend what it found and, where it could not
 * decide alone, lets the user pick the account, the profile or a folder.
 */
export function SetupFlow({ onReady }: { onReady: (config: AppConfig) => void }) {
  const { t } = useTranslation();
  const [state, setState] = useState<SetupState>(INITIAL);
  const update = (patch: Partial<SetupState>) => setState((s) => ({ ...s, ...patch }));

  // Answers that arrive after the frame dropped the flow must not touch it.
  const mounted = useRef(false);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);
  const guard =
    <A,>(fn: (a: A) => void) =>
    (a: A) => {
      if (mounted.current) fn(a);
    };
  const fail = guard((err: unknown) => update({ screen: "error", error: describeFailure(err) }));

  // initialize reads every run file; a strict-mode remount must not start a second one.
  const started = useRef(false);
  useEffect(() => {
    if (started.current) return;
    started.current = true;
    initialize().then(
      guard((answer) => {
        switch (answer.status) {
          case "ready":
            onReady(answer.config);
            break;
          case "choose_steam_id":
            update({ screen: "choose_steam_id", steamIds: answer.steam_ids });
            break;
          case "choose_profile":
            update({ screen: "choose_profile", chosenSteamId: answer.steam_id, profiles: answer.profiles });
            break;
          default:
            update({ screen: "no_steam_ids" });
        }
      }),
      fail,
    );
    // The frame keeps onReady stable for the flow's whole life, so one run suffices.
  }, []);

  const save = (steamId: string, profile: string) => {
    update({ screen: "loading" });
    saveUserConfig(steamId, profile).then(guard(onReady), fail);
  };

  const chooseSteamId = (steamId: string) => {
    update({ screen: "loading" });
    getProfiles(steamId).then(
      guard((profiles) => {
        if (profiles.length === 1) save(steamId, profiles[0]!);
        // Fixed English: the backend's own messages on this screen are English too.
        else if (profiles.length === 0) update({ screen: "error", error: `No profiles found for Steam ID ${steamId}.` });
        else update({ screen: "choose_profile", chosenSteamId: steamId, profiles });
      }),
      fail,
    );
  };

  const browse = async () => {
    try {
      const folder = await pickRunFolder();
      if (folder === null) return;
      update({ screen: "loading", error: null });
      const config = await saveCustomPath(folder);
      if (mounted.current) onReady(config);
    } catch (err) {
      if (mounted.current) update({ screen: "no_steam_ids", error: describeFailure(err) });
    }
  };

  return (
    <main className="flex h-screen items-center justify-center bg-gray-900 p-8 text-gray-100" data-testid="setup-flow" data-screen={state.screen}>
      <div className="w-full max-w-md text-center">{renderScreen()}</div>
    </main>
  );

  function renderScreen(): ReactNode {
    switch (state.screen) {
      case "loading":
        return (
          <div className="flex flex-col items-center gap-4">
            <div className="h-10 w-10 animate-spin rounded-full border-4 border-gray-700 border-t-emerald-400" aria-hidden="true" />
            <p className="text-sm text-gray-400">{t("loader.initializing")}</p>
          </div>
        );
      case "error":
        return (
          <div role="alert">
            <h1 className="mb-2 text-lg font-semibold text-red-400">{t("loader.error_title")}</h1>
            <p className="text-sm break-words text-gray-300">{state.error}</p>
          </div>
        );
      case "choose_steam_id":
        return (
          <Choice title={t("loader.steam_title")} body={t("loader.steam_body")}>
            {state.steamIds.map((id) => (
              <ChoiceButton key={id} onClick={() => chooseSteamId(id)}>
                <span className="text-xs text-gray-400">{t("loader.steam_id_label")}</span>
                <span className="font-mono text-emerald-400">{id}</span>
              </ChoiceButton>
            ))}
          </Choice>
        );
      case "choose_profile":
        return (
          <Choice title={t("loader.profile_title")} body={t("loader.profile_body")}>
            {state.profiles.map((profile) => (
              <ChoiceButton key={profile} onClick={() => save(state.chosenSteamId ?? "", profile)}>
                <span className="font-mono text-emerald-400">{profile}</span>
              </ChoiceButton>
            ))}
          </Choice>
        );
      case "no_steam_ids":
        return (
          <div className="flex flex-col items-center gap-4">
            <h1 className="text-lg font-semibold">{t("loader.no_steam_title")}</h1>
            <p className="text-sm text-gray-400">{t("loader.no_steam_body")}</p>
            {state.error && (
              <p className="text-sm break-all text-red-400" data-testid="setup-error">
                {state.error}
              </p>
            )}
            <button
              type="button"
              onClick={() => void browse()}
              className="flex items-center gap-2 rounded-lg bg-emerald-600 px-4 py-2 text-sm font-medium text-white hover:bg-emerald-500"
            >
              <FolderOpen size={16} aria-hidden="true" />
              {t("loader.browse_folder")}
            </button>
            <p className="text-xs text-gray-500">{t("loader.settings_hint")}</p>
          </div>
        );
    }
  }
}

function Choice({ title, body, children }: { title: string; body: string; children: ReactNode }) {
  return (
    <div className="flex flex-col items-center gap-3">
      <h1 className="text-lg font-semibold">{title}</h1>
      <p className="text-sm text-gray-400">{body}</p>
      <div className="flex w-full max-w-xs flex-col gap-2">{children}</div>
    </div>
  );
}

function ChoiceButton({ onClick, children }: { onClick: () => void; children: ReactNode }) {
  return (
    <button
      type="button"
      onClick={onClick}
      className="flex w-full flex-col items-center gap-0.5 rounded-lg border border-gray-700 bg-gray-800 px-4 py-2 text-sm hover:border-emerald-500 hover:bg-gray-700"
    >
      {children}
    </button>
  );
}
