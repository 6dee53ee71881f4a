import changelogText from "./changelog.json?raw";

export type ChangelogCategory = "New" | "Improved" | "Fixed";

export interface ChangelogNote {
  category: string;
  description: string;
}

export interface ChangelogEntry {
  version: string;
  date: string;
  notes: ChangelogNote[];
}

/** The order in which a release's notes are grouped on screen. */
export const CHANGELOG_CATEGORIES: readonly ChangelogCategory[] = ["New", "Improved", "Fixed"];

const VERSION = /^\d+\.\d+\.\d+$/;
const DATE = /^\d{4}-\d{2}-\d{2}$/;

function isNote(value: unknown): value is ChangelogNote {
  const note = value as ChangelogNote;
  return typeof note === "object" && note !== null && typeof note.category === "string" && typeof note.description === "string";
}

/**
 * Reads the release history and refuses a malformed one outright: a typo in the
 * data file should break the build's tests, not silently drop a release.
 */
export function parseChangelog(text: string): ChangelogEntry[] {
  const data: unknown = JSON.parse(text);
  if (!Array.isArray(data)) throw new Error("changelog: expected a list of releases");
  return data.map((raw: unknown, i) => {
    const entry = raw as ChangelogEntry;
    if (typeof entry !== "object" || entry === null) throw new Error(`changelog: release ${i} is not an object`);
    if (typeof entry.version !== "string" || !VERSION.test(entry.version)) throw new Error(`changelog: release ${i} has no valid version`);
    if (typeof entry.date !== "string" || !DATE.test(entry.date)) throw new Error(`changelog: ${entry.version} has no valid date`);
    if (!Array.isArray(entry.notes) || !entry.notes.every(isNote)) throw new Error(`changelog: ${entry.version} has malformed notes`);
    return { version: entry.version, date: entry.date, notes: entry.notes.map((n) => ({ category: n.category, description: n.description })) };
  });
}

/** The application's own release history, newest first. */
export const CHANGELOG: readonly ChangelogEntry[] = parseChangelog(changelogText);
