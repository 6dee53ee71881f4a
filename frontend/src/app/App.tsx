import { lazy, Suspense, useCallback, useEffect, useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { HashRouter } from "react-router";
import { invoke, listen } from "../ipc";
import { AppStateContext, type AppConfig, type AppState } from "./AppStateContext";
import { CloseDialog } from "./CloseDialog";
import { handleCloseRequest } from "./closeHandling";
import { useCoalescer } from "./coalescer";
import { useRunsVersion } from "./hooks";
import { HistorySync } from "./navigation/HistorySync";
import { runNavigationStore } from "./navigation/runNavigationStore";
import { AppRoutes } from "./routes";
import { AuthProvider, UploadSyncProvider, useAuth } from "../features/cloud";
import { SetupFlow } from "../features/setup/SetupFlow";
import { readRunKeys } from "../features/runs/runsPage";
import { useUpdater } from "../features/updater";
import { useCardDescriptionsLoader, useGameNameLoaders } from "../gameData";
import { useStorageBackup } from "./storageBackup";
import { Toast } from "./Toast";

/** Subscribes for the life of the effect; an unsubscribe that arrives after cleanup is run at once. */
function useEvent(event: string, handler: () => void): void {
  useEffect(() => {
    let live = true;
    let stop: (() => void) | undefined;
    listen(event, handler).then(
      (unlisten) => {
        if (live) stop = unlisten;
        else unlisten();
      },
      (err: unknown) => console.warn(`[app] cannot listen to "${event}"`, err),
    );
    return () => {
      live = false;
      stop?.();
    };
  }, [event, handler]);
}

const OnboardingDialog = lazy(() => import("../features/account/OnboardingDialog").then((m) => ({ default: m.OnboardingDialog })));

/** Onboarding concerns signed-in users only; its code is not part of the start-up script. */
function Onboarding() {
  const { session } = useAuth();
  if (!session) return null;
  return (
    <Suspense fallback={null}>
      <OnboardingDialog />
    </Suspense>
  );
}

export function App() {
  useStorageBackup();
  const updater = useUpdater();
  const { runsVersion, incrementRunsVersion } = useRunsVersion();
  const { t, i18n } = useTranslation();
  useGameNameLoaders();
  useCardDescriptionsLoader();

  const [config, setConfig] = useState<AppConfig | null>(null);
  const [closeDialogOpen, setCloseDialogOpen] = useState(false);
  const [toast, setToast] = useState<string | null>(null);

  const onCloseRequested = useCallback(() => {
    void handleCloseRequest().then((outcome) => outcome === "dialog" && setCloseDialogOpen(true));
  }, []);
  useEvent("close-requested", onCloseRequested);

  const onRunsUpdated = useCallback(() => {
    incrementRunsVersion();
    setToast(t("toast.new_run_detected"));
  }, [incrementRunsVersion, t]);
  useEvent("runs-updated", onRunsUpdated);

  const orderReloads = useCoalescer();
  useEffect(() => {
    if (!config) return;
    orderReloads.request(async (current) => {
      // The keys alone: the summaries of every run would cost megabytes at the moment the
      // history page asks for its first rows.
      const keys = readRunKeys(await invoke<unknown>("get_run_keys"));
      if (current()) runNavigationStore.getState().setTimestamps(keys);
    });
  }, [config, runsVersion, orderReloads]);

  useEffect(() => {
    invoke("set_tray_label", { minimizeLabel: t("tray.minimize_to_taskbar"), quitLabel: t("tray.quit") }).catch(() => {});
  }, [i18n.language, t]);

  const onReady = useCallback((c: AppConfig) => setConfig(c), []);
  const clearToast = useCallback(() => setToast(null), []);
  const closeDialog = closeDialogOpen ? <CloseDialog onClose={() => setCloseDialogOpen(false)} /> : null;

  const state = useMemo<AppState | null>(
    () => (config ? { config, setConfig, updater, runsVersion } : null),
    [config, updater, runsVersion],
  );

  if (!state) {
    return (
      <>
        <SetupFlow onReady={onReady} />
        {closeDialog}
      </>
    );
  }

  return (
    <AuthProvider>
      <UploadSyncProvider>
        <AppStateContext.Provider value={state}>
          <HashRouter>
            <HistorySync />
            <AppRoutes />
          </HashRouter>
          <Onboarding />
          {toast !== null && <Toast message={toast} onDone={clearToast} />}
          {closeDialog}
        </AppStateContext.Provider>
      </UploadSyncProvider>
    </AuthProvider>
  );
}
