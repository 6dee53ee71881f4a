import { ChevronDown, ChevronRight } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { formatCalendarDay } from "../../i18n/dateFormat";
import { CHANGELOG_CATEGORIES, type ChangelogEntry } from "./changelog";

/** The notes of one release grouped by category, in display order; categories without notes are left out. */
export function groupNotes(entry: ChangelogEntry): { category: string; descriptions: string[] }[] {
  return CHANGELOG_CATEGORIES.map((category) => ({
    category,
    descriptions: entry.notes.filter((n) => n.category === category).map((n) => n.description),
  })).filter((group) => group.descriptions.length > 0);
}

export function PatchNotesEntry({ entry, defaultOpen }: { entry: ChangelogEntry; defaultOpen: boolean }) {
  const [expanded, setExpanded] = useState(defaultOpen);
  const { i18n } = useTranslation();
  const Chevron = expanded ? ChevronDown : ChevronRight;
  const groups = groupNotes(entry);

  return (
    <div className="border-b border-gray-800 last:border-b-0">
      <button
        type="button"
        aria-expanded={expanded}
        onClick={() => setExpanded((v) => !v)}
        className="flex w-full items-center gap-1.5 py-2 text-left text-sm text-gray-300 hover:text-gray-100"
      >
        <Chevron size={14} aria-hidden="true" />
        <span className="font-mono">{entry.version}</span>
        <span className="text-xs text-gray-500">— {formatCalendarDay(entry.date, i18n.language)}</span>
      </button>
      {expanded && groups.length > 0 && (
        <div className="pb-3 pl-6">
          {groups.map(({ category, descriptions }) => (
            <div key={category} className="mb-2 last:mb-0">
              <div className="text-xs font-semibold tracking-wide text-gray-400 uppercase">{category}</div>
              <ul className="mt-1 space-y-0.5 text-sm text-gray-300">
                {descriptions.map((text, i) => (
                  <li key={i} className="flex gap-2">
                    <span aria-hidden="true">•</span>
                    <span>{text}</span>
                  </li>
                ))}
              </ul>
            </div>
          ))}
        </div>
      )}
    </div>
  );
}
