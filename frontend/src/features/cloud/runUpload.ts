import { invoke } from "../../ipc";
import { announceBatch, type BatchOutcome } from "./batchReports";
import { cloudClient, serviceClientsReady, type ServiceClient } from "./clients";
import { serviceLog } from "../../lib/serviceLog";
import { buildRunUploadRecord, type UploadableRunDetail, type UploadMode } from "./uploadRecord";
import {
  forgetUnprocessed,
  getUploadedRuns,
  markRunUploaded,
  rememberUnprocessed,
  unprocessedRowId,
  unprocessedRunsOf,
  type ServiceRowId,
} from "./uploadedRuns";

export const NOT_CONFIGURED = "Supabase not configured";

/** The answer for a run whose user is no longer the one signed in: nothing more was sent. */
export const SIGNED_OUT = "Not signed in as this user";

/** The columns that identify a run across all users; a second upload of the same run inserts nothing. */
export const RUN_IDENTITY_COLUMNS = "seed,character,start_time";

/** `stopped`: the user signed out, and the run stays pending for their next sign-in. */
export type UploadResult = { success: true } | { success: false; error: string; stopped?: true };

const SIGNED_OUT_RESULT: UploadResult = { success: false, error: SIGNED_OUT, stopped: true };

/**
 * Whether `userId` is the one signed in on `service`. Asked right before each request
 * of an upload: the library waits for a sign-out under way before answering, and the
 * request itself reads its token the same way straight after, so a request never
 * leaves with a signed-out user's run (it would go with the publishable key and be
 * refused), nor with another user's sign-in.
 */
async function signedInAs(service: ServiceClient, userId: string): Promise<boolean> {
  try {
    const { data } = await service.auth.getSession();
    return data.session?.user.id === userId;
  } catch {
    return false;
  }
}

export interface BatchUploadResult {
  uploaded: number;
  failed: number;
  /** Runs this batch tried: those not yet in the uploaded set when it started, and the user's unprocessed ones. */
  total: number;
  alreadySynced: number;
}

export type UploadProgress = (done: number, total: number) => void;

export interface RunUploader {
  /** Never throws: every failure is answered as { success: false, error }. */
  uploadSingleRun(runKey: number, userId: string, visibility?: UploadMode): Promise<UploadResult>;
  /** Rejects only when the local run list cannot be read. */
  uploadPendingRuns(userId: string, onProgress?: UploadProgress, visibility?: UploadMode): Promise<BatchUploadResult>;
}

interface RunKeyRow {
  timestamp: number;
}

/**
 * Uploads under way, by "<user id>/<run key>", shared by every uploader of the
 * page. Batches overlap routinely (the first batch, focus and watcher syncs,
 * onboarding, a mode change); a second batch that sent the same run would find
 * the row already there while the first one's processing is still running, and
 * would mark a run whose processing may yet fail. It joins that upload instead
 * and shares its outcome.
 */
const uploadsInFlight = new Map<string, Promise<UploadResult>>();

export function createRunUploader(client: ServiceClient | null): RunUploader {
  async function upload(service: ServiceClient, runKey: number, userId: string, visibility: UploadMode): Promise<UploadResult> {
    const [detail, rawData] = await Promise.all([
      invoke<UploadableRunDetail>("get_run_detail", { timestamp: runKey }),
      invoke<unknown>("get_raw_run_data", { timestamp: runKey }),
    ]);
    const record = buildRunUploadRecord(detail, userId, visibility);
    if (!(await signedInAs(service, userId))) return SIGNED_OUT_RESULT;
    const { data, error } = await service
      .from("runs")
      .upsert(record, { onConflict: RUN_IDENTITY_COLUMNS, ignoreDuplicates: true })
      .select("id");
    if (error) {
      serviceLog.error("uploadSingleRun failed:", error.message);
      return { success: false, error: error.message };
    }
    const rows = (data ?? []) as { id: ServiceRowId }[];
    // No row back means the run is already there: uploaded from another
    // installation, by an overlapping batch, or by an earlier try of ours whose
    // processing failed, which is the one case that still has work to do.
    const rowId = rows[0]?.id ?? unprocessedRowId(userId, runKey);
    if (rowId !== undefined) {
      if (!(await signedInAs(service, userId))) {
        // The row is in but unprocessed: the user's next sign-in processes it.
        rememberUnprocessed(userId, runKey, rowId);
        return SIGNED_OUT_RESULT;
      }
      const { error: rpcError } = await service.rpc("process_run_upload", { p_run_id: rowId, p_raw_data: rawData });
      if (rpcError) {
        serviceLog.error("process_run_upload RPC failed:", rpcError.message);
        // Left unmarked so the next sync tries the processing again.
        rememberUnprocessed(userId, runKey, rowId);
        return { success: false, error: rpcError.message };
      }
      forgetUnprocessed(userId, runKey);
    }
    markRunUploaded(runKey);
    return { success: true };
  }

  async function uploadSingleRun(runKey: number, userId: string, visibility: UploadMode = "public"): Promise<UploadResult> {
    if (!client) return { success: false, error: NOT_CONFIGURED };
    const key = `${userId}/${runKey}`;
    const running = uploadsInFlight.get(key);
    if (running) return running;
    const attempt = upload(client, runKey, userId, visibility).catch(
      (err: unknown): UploadResult => ({ success: false, error: String(err) }),
    );
    uploadsInFlight.set(key, attempt);
    try {
      return await attempt;
    } finally {
      uploadsInFlight.delete(key);
    }
  }

  async function uploadPendingRuns(
    userId: string,
    onProgress?: UploadProgress,
    visibility: UploadMode = "public",
  ): Promise<BatchUploadResult> {
    const batch = announceBatch(userId);
    let outcome: BatchOutcome = "error";
    try {
      const runs = await invoke<RunKeyRow[]>("get_all_runs");
      const done = getUploadedRuns();
      // The user's rows left unprocessed are theirs to finish, even where another
      // user's upload of the same run has put it in the installation's set since.
      const owed = unprocessedRunsOf(userId);
      const pending = runs.filter((r) => !done.has(r.timestamp) || owed.has(r.timestamp));
      const alreadySynced = runs.length - pending.length;
      batch.plan(pending.map((r) => r.timestamp));
      let uploaded = 0;
      let failed = 0;
      let stopped = false;
      for (const run of pending) {
        const result = await uploadSingleRun(run.timestamp, userId, visibility);
        if (result.success) {
          uploaded += 1;
        } else if (result.stopped) {
          // Signed out: the rest of the queue is dropped; the user's next sign-in offers it again.
          stopped = true;
          break;
        } else {
          failed += 1;
          console.warn(`[zorv] Failed to upload run ${run.timestamp}:`, result.error);
        }
        batch.ran(run.timestamp);
        onProgress?.(uploaded + failed, pending.length);
      }
      outcome = stopped ? "stopped" : failed > 0 ? "error" : "done";
      return { uploaded, failed, total: pending.length, alreadySynced };
    } finally {
      batch.end(outcome);
    }
  }

  return { uploadSingleRun, uploadPendingRuns };
}

// The build's client is made once the service library has loaded, after this module.
const defaultUploader = async (): Promise<RunUploader> => {
  await serviceClientsReady;
  return createRunUploader(cloudClient);
};

/** Uploads one local run through the build's client. */
export const uploadSingleRun: RunUploader["uploadSingleRun"] = async (...args) => (await defaultUploader()).uploadSingleRun(...args);

/** Uploads every local run not yet in the uploaded set, one after another. */
export const uploadPendingRuns: RunUploader["uploadPendingRuns"] = async (...args) => (await defaultUploader()).uploadPendingRuns(...args);
