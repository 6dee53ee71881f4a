import { createContext, useContext } from "react";

export type UploadSyncStatus = "idle" | "uploading" | "done" | "error";

export interface UploadSyncState {
  status: UploadSyncStatus;
  /** Runs through of those the running batches set out to try; null while none is known. */
  progress: { current: number; total: number } | null;
}

export const IDLE_UPLOAD_SYNC: UploadSyncState = { status: "idle", progress: null };

export const UploadSyncContext = createContext<UploadSyncState>(IDLE_UPLOAD_SYNC);

export function useUploadSync(): UploadSyncState {
  return useContext(UploadSyncContext);
}
