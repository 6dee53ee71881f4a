/** One colour per playable character, used the same way on every page. */
export const CHARACTER_COLORS: Readonly<Record<string, string>> = {
  "CHARACTER.IRONCLAD": "#e53e3e",
  "CHARACTER.SILENT": "#38a169",
  "CHARACTER.DEFECT": "#3182ce",
  "CHARACTER.REGENT": "#d69e2e",
  "CHARACTER.NECROBINDER": "#805ad5",
};

export const DEFAULT_CHARACTER_COLOR = "#a0aec0";

/** The known characters in display order. */
export const CHARACTERS: readonly string[] = [
  "CHARACTER.IRONCLAD",
  "CHARACTER.SILENT",
  "CHARACTER.DEFECT",
  "CHARACTER.REGENT",
  "CHARACTER.NECROBINDER",
];

export const CHARACTER_SET: ReadonlySet<string> = new Set(CHARACTERS);

export function getCharacterColor(key: string | null | undefined): string {
  return (key && CHARACTER_COLORS[key]) || DEFAULT_CHARACTER_COLOR;
}

export function isKnownCharacter(value: unknown): value is string {
  return typeof value === "string" && CHARACTER_SET.has(value);
}

export function isUnknownCharacter(value: unknown): boolean {
  return !isKnownCharacter(value);
}

export interface CharacterBearer {
  character?: string | null;
  characters?: readonly string[] | null;
}

/** Whether a run involves only characters we know (a multiplayer run lists several). */
export function hasOnlyKnownCharacters(run: CharacterBearer | null | undefined): boolean {
  if (!run) return false;
  if (Array.isArray(run.characters) && run.characters.length > 0) return run.characters.every(isKnownCharacter);
  return isKnownCharacter(run.character);
}
