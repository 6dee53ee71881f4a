export { CHANGELOG, CHANGELOG_CATEGORIES, parseChangelog, type ChangelogEntry, type ChangelogNote, type ChangelogCategory } from "./changelog";
export { cleanReleaseNotes } from "./cleanReleaseNotes";
export { PatchNotes } from "./PatchNotes";
export { PatchNotesEntry, groupNotes } from "./PatchNotesEntry";
