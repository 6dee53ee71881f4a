export const capitalise = (text: string): string => (text ? text[0]!.toUpperCase() + text.slice(1) : text);

/** "CHARACTER.IRONCLAD", "IRONCLAD" or "ironclad" as the pool name "ironclad". */
export const characterSlug = (character: string | null | undefined): string =>
  character ? character.replace(/^CHARACTER\./i, "").toLowerCase() : "";
