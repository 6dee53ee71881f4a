// The game's own tables are not shipped with the source; scripts/import-game-data.mjs
// rewrites this module from a catalogue export. Until then it holds only the entries
// the app names itself, and lookups fall back to humanised ids and glyphs.
import type { PotionEntry } from "../types";

export const POTIONS: Readonly<Record<string, PotionEntry>> = {};
