// The game's own tables are not shipped with the source; scripts/import-game-data.mjs
// rewrites this module from a catalogue export. Until then it holds only the entries
// the app names itself, and lookups fall back to humanised ids and glyphs.
import type { EventEntry } from "../types";

export const EVENTS: Readonly<Record<string, EventEntry>> = {};
