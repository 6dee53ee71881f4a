import { useEffect, useMemo, useRef, useState } from "react";
import { listen } from "../../ipc";
import { useAuth, useServiceClient } from "./AuthContext";
import { onBatchReport, type BatchOutcome } from "./batchReports";
import { createRunUploader } from "./runUpload";
import { uploadModeOf } from "./uploadRecord";
import { IDLE_UPLOAD_SYNC, type UploadSyncState } from "./UploadSyncContext";

const STATUS_AFTER: Record<BatchOutcome, UploadSyncState> = {
  done: { status: "done", progress: null },
  error: { status: "error", progress: null },
  stopped: IDLE_UPLOAD_SYNC,
};

/**
 * Keeps the service in step with the local runs while the user shares them:
 * one batch with visible progress after each sign-in, then a quiet batch on
 * every window focus and every new run the folder watcher reports. The state
 * ends as the latest batch of the user ended, whoever started it (the account
 * page's "sync now" included), so an old failure does not outlive a later success.
 */
export function useUploadSyncState(): UploadSyncState {
  const { session, profile } = useAuth();
  const client = useServiceClient();
  const uploader = useMemo(() => createRunUploader(client), [client]);
  const [state, setState] = useState<UploadSyncState>(IDLE_UPLOAD_SYNC);
  const firstBatchRan = useRef(false);
  /** The id of the signed-in user's latest batch; an earlier one ending late changes nothing. */
  const latest = useRef(0);

  const userId = session?.user.id ?? null;
  const mode = uploadModeOf(profile);
  const syncOn = userId !== null && mode !== "private";

  useEffect(() => {
    if (session !== null) return;
    firstBatchRan.current = false;
    setState(IDLE_UPLOAD_SYNC);
  }, [session]);

  // Declared before the batches below so it hears their start.
  useEffect(() => {
    if (userId === null) return;
    return onBatchReport((report) => {
      if (report.userId !== userId) return;
      if (report.kind === "start") latest.current = report.id;
      else if (report.id === latest.current) setState(STATUS_AFTER[report.outcome]);
    });
  }, [userId]);

  useEffect(() => {
    if (!syncOn || userId === null || firstBatchRan.current) return;
    firstBatchRan.current = true;
    setState({ status: "uploading", progress: null });
    let mine = 0;
    const onProgress = (current: number, total: number) => {
      // Once a later batch started, the line waits for that one instead.
      if (latest.current === mine) setState({ status: "uploading", progress: { current, total } });
    };
    // Its outcome arrives through the batch reports; runs left behind stay pending for the next sync.
    const batch = uploader.uploadPendingRuns(userId, onProgress, mode);
    mine = latest.current; // the batch announced itself before its first await
    batch.catch((err: unknown) => console.error("[zorv] Batch upload failed:", err));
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
