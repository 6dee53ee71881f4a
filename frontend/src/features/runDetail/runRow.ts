import type { ServiceClient } from "../cloud";
import type { RunSummary } from "./types";

export interface RunRow {
  shareId: string;
  rowId: string;
  notes: string | null;
}

interface RowColumns {
  id: string;
  short_id: string | null;
  notes: string | null;
}

/** The share id of a row: its short id, else its id. */
export function rowFromColumns(row: RowColumns): RunRow {
  return { shareId: row.short_id || row.id, rowId: row.id, notes: row.notes ?? null };
}

/** The user's uploaded row for a run, matched on seed, start time and character; null when there is none. */
export async function fetchRunRow(client: ServiceClient, userId: string, run: Pick<RunSummary, "seed" | "timestamp" | "character">): Promise<RunRow | null> {
  const { data, error } = await client
    .from("runs")
    .select("id, short_id, notes")
    .eq("user_id", userId)
    .eq("seed", run.seed)
    .eq("start_time", run.timestamp)
    .eq("character", run.character)
    .limit(1);
  if (error) {
    console.error("[zorv] Run query failed:", error.message);
    return null;
  }
  const row = (data as RowColumns[] | null)?.[0];
  return row ? rowFromColumns(row) : null;
}

/** Writes the notes of one row; rejects (after logging) when the service refuses. */
export async function saveRunNotes(client: ServiceClient, rowId: string, notes: string | null): Promise<void> {
  const { error } = await client.from("runs").update({ notes }).eq("id", rowId);
  if (error) {
    console.error("[zorv] Notes save failed:", error.message);
    throw new Error(error.message);
  }
}
