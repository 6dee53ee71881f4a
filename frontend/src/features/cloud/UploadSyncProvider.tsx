import type { ReactNode } from "react";
import { UploadSyncContext } from "./UploadSyncContext";
import { useUploadSyncState } from "./useUploadSyncState";

/** Runs the upload sync once for the application; sits inside `AuthProvider`. */
export function UploadSyncProvider({ children }: { children: ReactNode }) {
  const state = useUploadSyncState();
  return <UploadSyncContext.Provider value={state}>{children}</UploadSyncContext.Provider>;
}
