/** Lower-cases a text and capitalises every letter that starts a word. */
function titleCase(text: string): string {
  return text.toLowerCase().replace(/(^|\W)(\w)/g, (_m, before: string, letter: string) => before + letter.toUpperCase());
}

/** A readable name for a character that has no localized one. */
export function formatCharacterName(id: string): string {
  return titleCase(id.replace("CHARACTER.", "").replaceAll("_", " "));
}

/**
 * A character's name as the game writes it in the player's language (its short
 * name, as the run header shows it), else its full name, else the id humanised.
 */
export function localizedCharacterName(id: string, names: Readonly<Record<string, string>>): string {
  const short = id.replace("CHARACTER.", "CHARACTER_SHORT.");
  if (Object.hasOwn(names, short) && names[short]) return names[short]!;
  if (Object.hasOwn(names, id) && names[id]) return names[id]!;
  return formatCharacterName(id);
}

export function formatActName(id: string | null | undefined): string {
  if (!id) return "—";
  return titleCase(id.replace("ACT.", "").replaceAll("_", " "));
}

/** A readable encounter or event name; the boss/elite/normal tier words are noise to a reader. */
export function formatEncounterName(id: string | null | undefined): string | null {
  if (!id || id === "NONE.NONE") return null;
  const words = id
    .replace(/^(ENCOUNTER|EVENT)\./, "")
    .replaceAll("_", " ")
    .replace(/\b(boss|elite|normal)\b/gi, "")
    .replace(/ {2,}/g, " ")
    .trim();
  return titleCase(words);
}

const two = (n: number) => String(n).padStart(2, "0");

/** "1h 02m" from an hour on (seconds dropped), else "4m 05s". */
export function formatDuration(seconds: number): string {
  const total = Math.max(0, Math.floor(seconds));
  const h = Math.floor(total / 3600);
  const m = Math.floor((total % 3600) / 60);
  const s = total % 60;
  return h > 0 ? `${h}h ${two(m)}m` : `${m}m ${two(s)}s`;
}
