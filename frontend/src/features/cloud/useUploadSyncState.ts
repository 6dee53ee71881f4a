import { useEffect, useMemo, useRef, useState } from "react";
import { listen } from "../../ipc";
import { useAuth, useServiceClient } from "./AuthContext";
import { onBatchReport } from "./batchReports";
import { createRunUploader } from "./runUpload";
import { NO_SYNC_WORK, nextSyncWork, syncStateOf } from "./syncWork";
import { uploadModeOf } from "./uploadRecord";
import { IDLE_UPLOAD_SYNC, type UploadSyncState } from "./UploadSyncContext";

/**
 * Keeps the service in step with the local runs while the user shares them:
 * one batch with visible progress after each sign-in, then a quiet batch on
 * every window focus and every new run the folder watcher reports. While any
 * batch of the user has runs to try, whoever started it (the account page's
 * "sync now" included), the state counts the runs through of all the work under
 * way; then it ends as the latest batch ended, so an old failure does not
 * outlive a later success.
 */
export function useUploadSyncState(): UploadSyncState {
  const { session, profile } = useAuth();
  const client = useServiceClient();
  const uploader = useMemo(() => createRunUploader(client), [client]);
  const [state, setState] = useState<UploadSyncState>(IDLE_UPLOAD_SYNC);
  const firstBatchRan = useRef(false);
  /** The batches of the signed-in user under way, and the id of the first batch after sign-in. */
  const work = useRef(NO_SYNC_WORK);
  const firstBatch = useRef(0);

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
    work.current = NO_SYNC_WORK;
    return onBatchReport((report) => {
      if (report.userId !== userId) return;
      work.current = nextSyncWork(work.current, report);
      setState((previous) => syncStateOf(work.current, firstBatch.current, previous));
    });
  }, [userId]);

  useEffect(() => {
    if (!syncOn || userId === null || firstBatchRan.current) return;
    firstBatchRan.current = true;
    // Its count and outcome arrive through the batch reports; runs left behind stay pending for the next sync.
    const batch = uploader.uploadPendingRuns(userId, undefined, mode);
    firstBatch.current = work.current.latest; // the batch announced itself before its first await
    setState((previous) => syncStateOf(work.current, firstBatch.current, previous));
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
