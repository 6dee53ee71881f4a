import { useCallback, useEffect, useRef, useState } from "react";
import { useAuth, useServiceClient } from "../cloud";
import { fetchRunRow, saveRunNotes, type RunRow } from "./runRow";
import type { RunSummary } from "./types";

export interface RunRowState {
  row: RunRow | null;
  /** Saves notes to the row they were written for; settles to false when that row is no longer on screen. */
  saveNotes: (rowId: string, notes: string | null) => Promise<boolean>;
}

/**
 * The signed-in user's row of the run on screen. A new run clears the old
 * row at once, and an answer for a run the user has left is dropped.
 */
export function useRunRow(summary: RunSummary | null): RunRowState {
  const client = useServiceClient();
  const { session } = useAuth();
  const userId = session?.user.id ?? null;
  const [row, setRow] = useState<RunRow | null>(null);
  const current = useRef<string | null>(null);
  current.current = row?.rowId ?? null;

  useEffect(() => {
    setRow(null);
    if (!client || !summary || !userId) return;
    let live = true;
    void fetchRunRow(client, userId, summary).then((found) => {
      if (live) setRow(found);
    });
    return () => {
      live = false;
    };
  }, [client, summary, userId]);

  const saveNotes = useCallback(
    async (rowId: string, notes: string | null) => {
      if (!client) throw new Error("no service");
      await saveRunNotes(client, rowId, notes);
      if (current.current !== rowId) return false;
      setRow((r) => (r && r.rowId === rowId ? { ...r, notes } : r));
      return true;
    },
    [client],
  );

  return { row, saveNotes };
}
