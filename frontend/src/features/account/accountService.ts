import { saveFileDialog } from "../../app/appWindow";
import { invoke } from "../../ipc";
import { cloudClient, readAllRows, serviceLog, type Profile, type ServiceClient, type UploadMode } from "../cloud";

/** The local-storage keys a data export carries, in the order it lists them. */
export const EXPORTED_STORAGE_KEYS = ["zorv_language", "zorv_sidebar_collapsed", "zorv_uploaded_runs", "zorv_seen_new_items"] as const;

/** The "runs" columns of a data export; the service's internal ones stay out. */
export const EXPORTED_RUN_COLUMNS = [
  "id", "seed", "character", "characters", "player_count", "ascension", "game_mode", "result", "killed_by",
  "killed_by_type", "last_act", "acts_reached", "final_hp", "final_max_hp", "final_gold", "total_gold_gained",
  "run_time", "build_id", "start_time", "visibility", "created_at",
].join(",");

export const EXPORT_FORMAT_VERSION = 1;

const message = (err: unknown) => (err instanceof Error ? err.message : String(err));

/** Each exported key's value as JSON when it is JSON (most are), else as the text it is (a plain language code). */
export function exportedStorage(storage: Storage): Record<string, unknown> {
  const out: Record<string, unknown> = {};
  for (const key of EXPORTED_STORAGE_KEYS) {
    const raw = storage.getItem(key);
    if (raw === null) continue;
    try {
      out[key] = JSON.parse(raw);
    } catch {
      out[key] = raw;
    }
  }
  return out;
}

export function exportFileName(now: Date): string {
  return `zorv-data-export-${now.toISOString().slice(0, 10)}.json`;
}

/** The reads an export is made of, in the order the file lists them. */
export type ExportPart = "local_data" | "profile" | "runs";

/** An export that could not read one of its parts: nothing is saved, and the user is told which part failed. */
export class ExportReadError extends Error {
  readonly part: ExportPart;

  constructor(part: ExportPart, message: string) {
    super(message);
    this.name = "ExportReadError";
    this.part = part;
  }
}

/**
 * Everything this installation and the service hold about the user, as the
 * export file's object. Every read must complete: a player may export just
 * before deleting the account, so a file missing its runs or profile would
 * lose them for good. A failed read throws an `ExportReadError` naming it.
 */
export async function buildExport(userId: string | null, client: ServiceClient | null, now: Date): Promise<Record<string, unknown>> {
  const out: Record<string, unknown> = { exported_at: now.toISOString(), format_version: EXPORT_FORMAT_VERSION };
  try {
    out.local_data = await invoke<unknown>("export_local_data");
  } catch (err) {
    serviceLog.error("Export local data read failed:", message(err));
    throw new ExportReadError("local_data", message(err));
  }
  out.local_storage = exportedStorage(localStorage);
  if (client && userId) {
    const [profile, runs] = await Promise.all([
      client.from("profiles").select("*").eq("id", userId).maybeSingle(),
      // Every run, however many answers that takes; the id keeps runs of the same start in one order across pages.
      readAllRows<Record<string, unknown>>((from, to) =>
        client
          .from("runs")
          .select(EXPORTED_RUN_COLUMNS, { count: "exact" })
          .eq("user_id", userId)
          .order("start_time", { ascending: false })
          .order("id")
          .range(from, to),
      ),
    ]);
    if (profile.error) serviceLog.error("Export profile read failed:", profile.error.message);
    if (runs.error) serviceLog.error("Export runs read failed:", runs.error.message);
    if (profile.error) throw new ExportReadError("profile", profile.error.message);
    if (runs.error) throw new ExportReadError("runs", runs.error.message);
    out.profile = profile.data as Profile | null;
    out.runs = runs.rows;
    out.runs_count = runs.rows.length;
  }
  return out;
}

/**
 * Builds the export and saves it where the user picks. False when the dialog
 * was cancelled; a read that failed rejects with an `ExportReadError` before
 * anything is asked or written, and a failed write rejects.
 */
export async function exportLocalData(userId: string | null, client: ServiceClient | null = cloudClient): Promise<boolean> {
  const now = new Date();
  const content = JSON.stringify(await buildExport(userId, client, now), null, 2);
  const path = await saveFileDialog({ defaultPath: exportFileName(now), filters: [{ name: "JSON", extensions: ["json"] }] });
  if (!path) return false;
  await invoke("write_export_file", { path, content });
  return true;
}

/** Re-labels every uploaded run of the user; false without a service or when the service refused. */
export async function setAllRunsVisibility(client: ServiceClient | null, userId: string, visibility: UploadMode): Promise<boolean> {
  if (!client) return false;
  const { error } = await client.from("runs").update({ visibility }).eq("user_id", userId);
  if (error) {
    serviceLog.error("setAllRunsVisibility failed:", error.message);
    return false;
  }
  return true;
}

/** Whether nobody else holds the handle; a failed check reads as "taken" so the save stays disabled. */
export async function checkHandleAvailable(client: ServiceClient, handle: string): Promise<boolean> {
  const { data, error } = await client.rpc("check_handle_available", { desired_handle: handle });
  if (error) {
    serviceLog.error("check_handle_available failed:", error.message);
    return false;
  }
  return data === true;
}

export type SetHandleResult = { handle: string } | { error: string };

/** The service checks format and uniqueness again; its refusal comes back as a message. */
export async function setHandle(client: ServiceClient, handle: string): Promise<SetHandleResult> {
  const { data, error } = await client.rpc("set_handle", { desired_handle: handle });
  if (error) return { error: error.message };
  const answer = (data ?? {}) as { handle?: unknown; error?: unknown };
  if (typeof answer.error === "string" && answer.error !== "") return { error: answer.error };
  if (typeof answer.handle !== "string") return { error: "set_handle answered no handle" };
  return { handle: answer.handle };
}

/**
 * Ends the sign-in; false when it is still there afterwards (the service could
 * not be reached, so the library kept the session). The failure is logged.
 */
export async function signOutOfService(client: ServiceClient): Promise<boolean> {
  try {
    const { error } = await client.auth.signOut();
    if (!error) return true;
    serviceLog.error("signOut failed:", error.message);
  } catch (err) {
    serviceLog.error("signOut failed:", message(err));
  }
  const { data } = await client.auth.getSession();
  return data.session === null;
}
