export type UpdaterStatus =
  | "idle"
  | "checking"
  | "upToDate"
  | "updateAvailable"
  | "checkFailed"
  | "downloading"
  | "installing"
  | "error";

/** What the updater plugin's check answers when a newer version is offered. */
export interface UpdateHandle {
  /** The backend's resource id of the update; handed back to install it. */
  rid: number;
  version: string;
  currentVersion: string;
  date?: string | null;
  body?: string | null;
  rawJson: Record<string, unknown>;
}

/** The progress messages of a download, in the order the backend sends them. */
export type DownloadEvent =
  | { event: "Started"; data?: { contentLength?: number | null } }
  | { event: "Progress"; data?: { chunkLength: number } }
  | { event: "Finished"; data?: unknown };

/** The report of the updater diagnostic: the address it fetched and one line per probe. */
export interface UpdaterDiagnosis {
  url: string;
  results: string[];
}

/** The values the update flow shows. */
export interface UpdaterData {
  status: UpdaterStatus;
  availableVersion: string | null;
  releaseNotes: string | null;
  /** Bytes received so far in the current download. */
  downloadProgress: number;
  /** Size announced when the download started; null when unknown. */
  contentLength: number | null;
  errorMessage: string | null;
  checkError: string | null;
  dismissed: boolean;
  isPortable: boolean;
  isAppImage: boolean;
  isNexus: boolean;
  isLinux: boolean;
  /** The build names the website's download page; without one no control offers a manual download. */
  hasDownloadPage: boolean;
  lastCheckedAt: Date | null;
}

export interface UpdaterActions {
  checkForUpdate: () => Promise<void>;
  downloadAndInstall: () => Promise<void>;
  openManualDownload: () => Promise<void>;
  dismiss: () => void;
  undismiss: () => void;
  retry: () => Promise<void>;
  diagnoseUpdater: () => Promise<UpdaterDiagnosis>;
}

/**
 * How an update on offer is taken: installed by the application, or fetched from the
 * website's download page (a portable copy); null when neither can be offered (a
 * portable copy of a build that names no download page).
 */
export type UpdateAction = "install" | "downloadPage" | null;

/** The update flow's state and operations, as every page reads it from the application state. */
export type UpdaterState = UpdaterData & UpdaterActions & { updateAction: UpdateAction };
