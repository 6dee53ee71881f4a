import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { writePendingBackup } from "../../app/storageBackup";
import { Channel, invoke } from "../../ipc";
import { diagnoseUpdater } from "./diagnoseUpdater";
import type { DownloadEvent, UpdateAction, UpdateHandle, UpdaterData, UpdaterState } from "./types";
import { IS_LINUX, MANUAL_DOWNLOAD_URL, MOD_SITE_BUILD } from "./updaterConstants";
import { announcedLength, checkFailureMessage, failureMessage } from "./updaterFormat";

/** What differs between builds and platforms; the defaults are this build's. */
export interface UpdaterOptions {
  isLinux?: boolean;
  modSiteBuild?: boolean;
  manualDownloadUrl?: string;
}

/** The one rule every control follows to offer an update: see `UpdateAction`. */
export function updateActionOf({ isPortable, hasDownloadPage }: Pick<UpdaterData, "isPortable" | "hasDownloadPage">): UpdateAction {
  if (!isPortable) return "install";
  return hasDownloadPage ? "downloadPage" : null;
}

/** The state before anything has been asked. */
export function initialUpdaterData(isLinux: boolean, modSiteBuild: boolean, hasDownloadPage: boolean): UpdaterData {
  return {
    status: "idle",
    availableVersion: null,
    releaseNotes: null,
    downloadProgress: 0,
    contentLength: null,
    errorMessage: null,
    checkError: null,
    dismissed: false,
    isPortable: false,
    isAppImage: false,
    isNexus: modSiteBuild,
    isLinux,
    hasDownloadPage,
    lastCheckedAt: null,
  };
}

type Patch = Partial<UpdaterData> | ((current: UpdaterData) => Partial<UpdaterData>);

/**
 * The update flow: checks once when the frontend loads, offers what it found,
 * downloads and installs it with progress, restarts, and remembers a version
 * the user dismissed. Every failure ends in a state or a console line; no
 * operation rejects.
 */
export function useUpdater(options: UpdaterOptions = {}): UpdaterState {
  const isLinux = options.isLinux ?? IS_LINUX;
  const modSiteBuild = options.modSiteBuild ?? MOD_SITE_BUILD;
  const manualDownloadUrl = options.manualDownloadUrl ?? MANUAL_DOWNLOAD_URL;

  const [data, setData] = useState<UpdaterData>(() => initialUpdaterData(isLinux, modSiteBuild, manualDownloadUrl !== ""));
  const patch = useCallback((p: Patch) => setData((d) => ({ ...d, ...(typeof p === "function" ? p(d) : p) })), []);

  // Held outside the rendered state: neither changes anything on screen by itself.
  const updateRef = useRef<UpdateHandle | null>(null);
  const dismissedVersionRef = useRef<string | null>(null);
  // Refs survive the effect replay of strict mode, so each start-up step runs once per load.
  const loadStarted = useRef(false);
  const checkedForAppImage = useRef<boolean | null>(null);

  const checkForUpdate = useCallback(async () => {
    patch({ status: "checking", checkError: null });
    try {
      const update = await invoke<UpdateHandle | null>("plugin:updater|check");
      if (update) {
        updateRef.current = update;
        patch((d) => ({
          lastCheckedAt: new Date(),
          availableVersion: update.version,
          releaseNotes: update.body ? update.body : null,
          // The remembered version is compared as it stands when the answer arrives.
          dismissed: d.dismissed || dismissedVersionRef.current === update.version,
          status: "updateAvailable",
        }));
      } else {
        patch({ lastCheckedAt: new Date(), status: "upToDate" });
      }
    } catch (err) {
      const message = checkFailureMessage(err);
      console.error("[zorv] Update check failed:", message, err);
      patch({ checkError: message, lastCheckedAt: new Date(), status: "checkFailed" });
    }
  }, [patch]);

  const downloadAndInstall = useCallback(async () => {
    const update = updateRef.current;
    if (!update) return;
    patch({ status: "downloading", downloadProgress: 0, errorMessage: null });
    console.info(`[zorv] Starting update to v${update.version}`);

    let received = 0;
    const onEvent = new Channel<DownloadEvent>();
    onEvent.onmessage = (message) => {
      switch (message.event) {
        case "Started": {
          const length = announcedLength(message.data?.contentLength);
          patch({ contentLength: length });
          console.info(`[zorv] Download started — size: ${length === null ? "unknown" : `${length} bytes`}`);
          break;
        }
        case "Progress":
          received += message.data?.chunkLength ?? 0;
          patch({ downloadProgress: received });
          break;
        case "Finished":
          console.info(`[zorv] Download finished — ${received} bytes received`);
          break;
      }
    };

    try {
      await invoke("plugin:updater|download_and_install", { rid: update.rid, onEvent });
      patch({ status: "installing" });
      console.info("[zorv] Installer launched, relaunching app...");
      await writePendingBackup();
      await invoke("plugin:process|restart");
    } catch (err) {
      const message = failureMessage(err);
      console.error("[zorv] Update failed:", message);
      console.error("Version:", update.version);
      console.error("Full error:", err);
      patch({ errorMessage: message, status: "error" });
    }
  }, [patch]);

  const openManualDownload = useCallback(async () => {
    if (!manualDownloadUrl) {
      console.warn("[zorv] This build has no download page configured");
      return;
    }
    try {
      await invoke("plugin:opener|open_url", { url: manualDownloadUrl });
    } catch (err) {
      console.warn("[zorv] Failed to open the download page:", err);
    }
  }, [manualDownloadUrl]);

  const { availableVersion } = data;
  const dismiss = useCallback(() => {
    patch({ dismissed: true });
    if (availableVersion === null) return;
    dismissedVersionRef.current = availableVersion;
    invoke("set_dismissed_version", { version: availableVersion }).catch((err: unknown) => {
      console.warn("[zorv] Failed to persist dismissed version:", err);
    });
  }, [patch, availableVersion]);

  const undismiss = useCallback(() => {
    patch({ dismissed: false });
    dismissedVersionRef.current = null;
    invoke("clear_dismissed_version").catch((err: unknown) => {
      console.warn("[zorv] Failed to clear dismissed version:", err);
    });
  }, [patch]);

  const diagnose = useCallback(() => diagnoseUpdater(), []);

  useEffect(() => {
    if (modSiteBuild || loadStarted.current) return;
    loadStarted.current = true;
    void (async () => {
      try {
        const [dismissedVersion, runningVersion, portable, appImage] = await Promise.all([
          invoke<string | null>("get_dismissed_version"),
          invoke<string>("plugin:app|version"),
          invoke<boolean>("is_portable"),
          invoke<boolean>("is_appimage"),
        ]);
        patch({ isPortable: portable === true, isAppImage: appImage === true });
        if (dismissedVersion && dismissedVersion === runningVersion) {
          // The dismissed update is the one now running: the choice has served its purpose.
          await invoke("clear_dismissed_version");
        } else if (dismissedVersion) {
          dismissedVersionRef.current = dismissedVersion;
        }
      } catch (err) {
        console.warn("[zorv] Failed to load dismissed version:", err);
      }
    })();
  }, [modSiteBuild, patch]);

  const { isAppImage } = data;
  useEffect(() => {
    // On Linux only an AppImage can replace itself; other installs update through their package manager.
    if (modSiteBuild || (isLinux && !isAppImage)) return;
    if (checkedForAppImage.current === isAppImage) return;
    checkedForAppImage.current = isAppImage;
    void checkForUpdate();
  }, [modSiteBuild, isLinux, isAppImage, checkForUpdate]);

  return useMemo(
    () => ({
      ...data,
      updateAction: updateActionOf(data),
      checkForUpdate,
      downloadAndInstall,
      openManualDownload,
      dismiss,
      undismiss,
      retry: downloadAndInstall,
      diagnoseUpdater: diagnose,
    }),
    [data, checkForUpdate, downloadAndInstall, openManualDownload, dismiss, undismiss, diagnose],
  );
}
