import { useCallback, useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { appVersion } from "../../app/appWindow";
import { useAppState } from "../../app/AppStateContext";
import { isWindows, usePlatform } from "../../app/hooks";
import { describeFailure } from "../../ipc";
import { pickRunFolder } from "../setup/folderDialog";
import { resetToAutoDetect, saveCustomPath } from "../setup/setupApi";
import { AboutSection } from "./AboutSection";
import { CloseBehaviorSection } from "./CloseBehaviorSection";
import { DataSourceSection } from "./DataSourceSection";
import { DiagnosticsSection } from "./DiagnosticsSection";
import { getCloseBehavior, getRunDirectoryInfo, setCloseBehavior, type CloseBehavior, type RunDirectoryInfo } from "./settingsApi";
import { useTimedValue } from "./useTimedValue";

export function SettingsPage() {
  const { t } = useTranslation();
  const appState = useAppState();
  const platform = usePlatform();
  const [info, setInfo] = useState<RunDirectoryInfo | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [saved, flashSaved] = useTimedValue(false);
  const [version, setVersion] = useState<string | null>(null);
  const [closeBehavior, setCloseBehaviorState] = useState<CloseBehavior | undefined>(undefined);

  const loadInfo = useCallback(async () => {
    try {
      setInfo(await getRunDirectoryInfo());
      setError(null);
    } catch (err) {
      setError(describeFailure(err));
    }
  }, []);

  useEffect(() => {
    void loadInfo();
    appVersion().then(setVersion, () => {});
    getCloseBehavior().then(setCloseBehaviorState, () => {});
  }, [loadInfo]);

  if (!appState) return null;
  const { config, setConfig, updater } = appState;

  const afterSave = async () => {
    setError(null);
    flashSaved(true, 2000);
    try {
      setInfo(await getRunDirectoryInfo());
    } catch (err) {
      setError(describeFailure(err));
    }
  };

  const browse = async () => {
    try {
      const folder = await pickRunFolder();
      if (folder === null) return;
      setConfig(await saveCustomPath(folder));
    } catch (err) {
      setError(describeFailure(err));
      return;
    }
    await afterSave();
  };

  const reset = async () => {
    try {
      const answer = await resetToAutoDetect();
      if (answer.status !== "ready") {
        // No single account and profile: the frame hands over to the first-run setup.
        setConfig(null);
        return;
      }
      setConfig(answer.config);
    } catch (err) {
      setError(describeFailure(err));
      return;
    }
    await afterSave();
  };

  const chooseClose = (value: CloseBehavior) => {
    setCloseBehavior(value).then(
      () => setCloseBehaviorState(value),
      (err: unknown) => setError(describeFailure(err)),
    );
  };

  return (
    <div className="mx-auto max-w-3xl space-y-4" data-testid="settings-page">
      <h1 className="text-2xl font-semibold">{t("settings.title")}</h1>
      <DataSourceSection config={config} info={info} error={error} saved={saved} onBrowse={() => void browse()} onReset={() => void reset()} />
      {isWindows(platform) && <CloseBehaviorSection stored={closeBehavior} onChoose={chooseClose} />}
      <DiagnosticsSection />
      <AboutSection version={version} updater={updater} />
    </div>
  );
}
