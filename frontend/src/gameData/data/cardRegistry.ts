// The game's own tables are not shipped with the source; scripts/import-game-data.mjs
// rewrites this module from a catalogue export. Until then it holds only the entries
// the app names itself, and lookups fall back to humanised ids and glyphs.
import type { CardRegistryEntry } from "../types";

export const CARD_REGISTRY: Readonly<Record<string, CardRegistryEntry>> = {
  "CARD.STRIKE_IRONCLAD": {
    "type": "attack",
    "color": "ironclad",
    "name": "Strike"
  }
};
