import { readAllRows, serviceLog, type ServiceClient } from "../cloud";
import { notesKey } from "./runTable";

interface NotesRow {
  start_time: number;
  seed: string;
  character: string;
  notes: string | null;
}

/** The user's uploaded runs that carry notes, keyed like the local runs; null when the read failed. */
export async function fetchRunNotes(client: ServiceClient, userId: string): Promise<Map<string, string> | null> {
  // Only rows that carry notes, and all of them: a long history spans several answers.
  const { rows, error } = await readAllRows<NotesRow>((from, to) =>
    client
      .from("runs")
      .select("start_time, seed, character, notes", { count: "exact" })
      .eq("user_id", userId)
      .not("notes", "is", null)
      .neq("notes", "")
      .order("start_time", { ascending: false })
      .order("id")
      .range(from, to),
  );
  if (error) {
    // The page keeps the notes it had; the failure belongs with the other service failures in the log.
    serviceLog.error("Notes read failed:", error.message);
    return null;
  }
  const notes = new Map<string, string>();
  for (const row of rows) {
    if (row.notes) notes.set(notesKey({ timestamp: row.start_time, seed: row.seed, character: row.character }), row.notes);
  }
  return notes;
}
