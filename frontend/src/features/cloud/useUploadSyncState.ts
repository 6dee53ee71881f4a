import { useEffect, useMemo, useRef, useState } from "react";
import { listen } from "../../ipc";
import { useAuth, useServiceClient } from "./AuthContext";
import { createRunUploader } from "./runUpload";
import { uploadModeOf } from "./uploadRecord";
import { IDLE_UPLOAD_SYNC, type UploadSyncState } from "./UploadSyncContext";

/**
 * Keeps the service in step with the local runs while the user shares them:
 * one batch with visible progress after each sign-in, then a quiet batch on
 * every window focus and every new run the folder watcher reports.
 */
export function useUploadSyncState(): UploadSyncState {
  const { session, profile } = useAuth();
  const client = useServiceClient();
  const uploader = useMemo(() => createRunUploader(client), [client]);
  const [state, setState] = useState<UploadSyncState>(IDLE_UPLOAD_SYNC);
  const firstBatchRan = useRef(false);

  const userId = session?.user.id ?? null;
  const mode = uploadModeOf(profile);
  const syncOn = userId !== null && mode !== "private";

  useEffect(() => {
    if (session === null) firstBatchRan.current = false;
  }, [session]);

  useEffect(() => {
    if (!syncOn || userId === null || firstBatchRan.current) return;
    firstBatchRan.current = true;
    setState({ status: "uploading", progress: null });
    const onProgress = (current: number, total: number) => setState({ status: "uploading", progress: { current, total } });
    uploader.uploadPendingRuns(userId, onProgress, mode).then(
      // Runs left behind stay pending for the next sync, but the user is told they failed.
      ({ failed }) => setState({ status: failed > 0 ? "error" : "done", progress: null }),
      (err: unknown) => {
        console.error("[zorv] Batch upload failed:", err);
        setState({ status: "error", progress: null });
      },
    );
  }, [syncOn, userId, mode, uploader]);

  useEffect(() => {
    if (!syncOn || userId === null) return;
    const sync = (what: string) => {
      uploader.uploadPendingRuns(userId, undefined, mode).catch((err: unknown) => {
        console.warn(`[zorv] ${what} sync failed:`, err);
      });
    };
    const onFocus = () => sync("Focus");
    window.addEventListener("focus", onFocus);
    let live = true;
    let stop: (() => void) | undefined;
    listen("runs-updated", () => sync("Watcher")).then(
      (unlisten) => {
        if (live) stop = unlisten;
        else unlisten();
      },
      (err: unknown) => console.warn('[zorv] cannot listen to "runs-updated"', err),
    );
    return () => {
      live = false;
      window.removeEventListener("focus", onFocus);
      stop?.();
    };
  }, [syncOn, userId, mode, uploader]);

  return state;
}
