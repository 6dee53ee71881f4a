import { ScrollArea } from "../../ui/ScrollArea";
import { CHANGELOG } from "./changelog";
import { PatchNotesEntry } from "./PatchNotesEntry";

/** The release history as collapsible entries, newest first and open. */
export function PatchNotes() {
  const entries = CHANGELOG;
  if (entries.length === 0) return null;
  return (
    <div className="overflow-hidden rounded-lg border border-gray-700 bg-gray-950" data-testid="patch-notes">
      <ScrollArea className="max-h-64 overflow-y-auto px-3">
        {entries.map((entry, i) => (
          <PatchNotesEntry key={entry.version} entry={entry} defaultOpen={i === 0} />
        ))}
      </ScrollArea>
    </div>
  );
}
