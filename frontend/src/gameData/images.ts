import { GAME_DATA_SITE_ROOT, IMAGE_BASE, RELIC_IMAGE_VARIANTS } from "./constants";
import { own } from "./own";

/** The lower-cased name of an id of the given kind, or null for an id of any other kind. */
function nameOf(id: string | null | undefined, kind: string): string | null {
  if (!id || !id.startsWith(kind) || id.length === kind.length) return null;
  return id.slice(kind.length).toLowerCase();
}

export function cardImageUrl(cardId: string | null | undefined, variant?: string | null): string | null {
  const name = nameOf(cardId, "CARD.");
  if (name === null) return null;
  return variant ? `${IMAGE_BASE}/cards/${name}_${variant}.png` : `${IMAGE_BASE}/cards/${name}.png`;
}

/** A character that has its own picture of the relic gets that one. */
export function relicImageUrl(relicId: string | null | undefined, character?: string | null): string | null {
  const name = nameOf(relicId, "RELIC.");
  if (name === null) return null;
  const slug = character ? character.replace(/^CHARACTER\./, "").toLowerCase() : "";
  if (slug && own(RELIC_IMAGE_VARIANTS, relicId!)?.includes(slug)) return `${IMAGE_BASE}/relics/${name}_${slug}.png`;
  return `${IMAGE_BASE}/relics/${name}.png`;
}

export function potionImageUrl(potionId: string | null | undefined): string | null {
  const name = nameOf(potionId, "POTION.");
  return name === null ? null : `${IMAGE_BASE}/potions/${name}.png`;
}

export function enchantmentImageUrl(enchantmentId: string | null | undefined): string | null {
  const name = nameOf(enchantmentId, "ENCHANTMENT.");
  return name === null ? null : `${IMAGE_BASE}/enchantments/${name}.png`;
}

/** Badges arrive with or without their "BADGE." kind. */
export function badgeImageUrl(badgeId: string | null | undefined): string | null {
  if (!badgeId) return null;
  const name = badgeId.replace(/^BADGE\./, "").toLowerCase();
  return name ? `${IMAGE_BASE}/badges/badge_${name}.png` : null;
}

/** Monster and power entries carry their own path on the site. */
export function siteImageUrl(entry: { image_url?: string | null } | null | undefined): string | null {
  return entry?.image_url ? `${GAME_DATA_SITE_ROOT}${entry.image_url}` : null;
}

export const monsterImageUrl = siteImageUrl;
