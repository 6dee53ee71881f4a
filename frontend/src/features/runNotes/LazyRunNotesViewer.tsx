import { lazy, Suspense } from "react";

const Viewer = lazy(() => import("./RunNotesViewer").then((m) => ({ default: m.RunNotesViewer })));

/**
 * The notes viewer for places shown before any notes are (the run table's hover
 * cards): its Markdown reader is fetched at the first hover, not with the main
 * script. Until it arrives the plain text stands in.
 */
export function LazyRunNotesViewer({ notes, bare = false }: { notes: string | null | undefined; bare?: boolean }) {
  if (!notes) return null;
  return (
    <Suspense fallback={<p className="max-w-md whitespace-pre-wrap text-sm text-gray-300">{notes}</p>}>
      <Viewer notes={notes} bare={bare} />
    </Suspense>
  );
}
