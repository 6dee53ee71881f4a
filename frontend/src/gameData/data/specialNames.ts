// The game's own tables are not shipped with the source; scripts/import-game-data.mjs
// rewrites this module from a catalogue export. Until then it holds only the entries
// the app names itself, and lookups fall back to humanised ids and glyphs.

/** Names the humanising rule cannot produce (an apostrophe, "Mr."). */
export const SPECIAL_NAMES: Readonly<Record<string, string>> = {
  "RELIC.PANDORAS_BOX": "Pandora's Box"
};
