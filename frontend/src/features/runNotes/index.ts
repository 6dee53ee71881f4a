export { RunNotesViewer } from "./RunNotesViewer";
export { LazyRunNotesViewer } from "./LazyRunNotesViewer";
export { LazyRunNotesEditor } from "./LazyRunNotesEditor";
export type { RunNotesEditorLabels, RunNotesEditorProps } from "./RunNotesEditor";
export { EntityMentionChip } from "./EntityMentionChip";
export { MENTION_HINT_KEY, NOTES_MAX_LENGTH, formatMention, mentionsToTokens, readMentionAt, type Mention, type MentionType } from "./mentions";
