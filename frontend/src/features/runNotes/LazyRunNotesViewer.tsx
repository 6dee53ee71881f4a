import { lazy, Suspense } from "react";
import { plainNotesText } from "./plainNotes";

const Viewer = lazy(() => import("./RunNotesViewer").then((m) => ({ default: m.RunNotesViewer })));

/**
 * The notes viewer for places shown before any notes are (the run table's hover
 * cards): its Markdown reader is fetched at the first hover, not with the main
 * script. Until it arrives the notes stand in as plain text: what they read,
 * without the Markdown marks, mention targets or entity codes around it.
 */
export function LazyRunNotesViewer({ notes, bare = false }: { notes: string | null | undefined; bare?: boolean }) {
  if (!notes) return null;
  return (
    <Suspense
      fallback={
        <p className="max-w-md text-sm whitespace-pre-wrap text-gray-300" data-testid="run-notes-plain">
          {plainNotesText(notes)}
        </p>
      }
    >
      <Viewer notes={notes} bare={bare} />
    </Suspense>
  );
}
