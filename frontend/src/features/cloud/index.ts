export {
  cloudClient,
  communityClient,
  configuredServiceSettings,
  createCloudClient,
  createCommunityClient,
  type ServiceClient,
} from "./clients";
export { readServiceSettings, type ServiceSettings } from "./serviceSettings";
export { AuthContext, useAuth, useServiceClient, type AuthContextValue, type Profile } from "./AuthContext";
export { AuthProvider } from "./AuthProvider";
export {
  UPLOAD_MODES,
  buildRunUploadRecord,
  isUploadMode,
  uploadModeOf,
  type RunUploadRecord,
  type UploadableRunDetail,
  type UploadMode,
} from "./uploadRecord";
export { UPLOADED_RUNS_KEY, clearUploadedRuns, getUploadedRuns, markRunUploaded } from "./uploadedRuns";
export {
  NOT_CONFIGURED,
  createRunUploader,
  uploadPendingRuns,
  uploadSingleRun,
  type BatchUploadResult,
  type RunUploader,
  type UploadProgress,
  type UploadResult,
} from "./runUpload";
export { UploadSyncContext, useUploadSync, type UploadSyncState, type UploadSyncStatus } from "./UploadSyncContext";
export { UploadSyncProvider } from "./UploadSyncProvider";
export { useUnkeptCloudValues, type UnkeptCloudValues } from "./unkeptValues";
export { useUploadSyncState } from "./useUploadSyncState";
export { serviceLog } from "../../lib/serviceLog";
export { READ_PAGE_ROWS, readAllRows, type ReadAllResult } from "./readAllRows";
