import { useEffect, useState } from "react";
import { useAuth, useServiceClient } from "../cloud";
import { fetchRunNotes } from "./runNotes";

const NO_NOTES: ReadonlyMap<string, string> = new Map();

/** Notes of the signed-in user's uploaded runs; a failed read keeps what was there, another user's notes never show. */
export function useRunNotes(hasRuns: boolean): ReadonlyMap<string, string> {
  const client = useServiceClient();
  const { session } = useAuth();
  const userId = session?.user.id ?? null;
  const [loaded, setLoaded] = useState<{ userId: string; notes: ReadonlyMap<string, string> } | null>(null);

  useEffect(() => {
    if (!client || !userId || !hasRuns) return;
    let live = true;
    void fetchRunNotes(client, userId).then((notes) => {
      if (live && notes) setLoaded({ userId, notes });
    });
    return () => {
      live = false;
    };
  }, [client, userId, hasRuns]);

  return loaded && loaded.userId === userId ? loaded.notes : NO_NOTES;
}
