const CHARACTER_PREFIX = "CHARACTER.";

/** The game-names key of a character's short display name. */
export function toShortCharacterKey(id: string): string {
  return id.replace(CHARACTER_PREFIX, "CHARACTER_SHORT.");
}

/** The slug of a character's community route ("CHARACTER.IRONCLAD" gives "ironclad"). */
export function toCharacterSlug(id: string): string {
  return id.replace(CHARACTER_PREFIX, "").toLowerCase();
}

export function fromCharacterSlug(slug: string): string {
  return CHARACTER_PREFIX + slug.toUpperCase();
}

/** The portrait shipped with the frontend. */
export function characterIconUrl(id: string): string {
  return `/characters/character_icon_${toCharacterSlug(id)}.png`;
}
