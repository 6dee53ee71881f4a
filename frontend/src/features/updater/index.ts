export type { DownloadEvent, UpdateHandle, UpdaterActions, UpdaterData, UpdaterDiagnosis, UpdaterState, UpdaterStatus } from "./types";
export { useUpdater, type UpdaterOptions } from "./useUpdater";
export { UpdateButton } from "./UpdateButton";
export { UpdateBanner } from "./UpdateBanner";
export { UpdateProgressBar } from "./UpdateProgressBar";
export { downloadPercent } from "./updaterFormat";
export { MOD_PAGE_URL } from "./updaterConstants";
