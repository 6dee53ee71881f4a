import { createCatalogue } from "./catalogue";
import { SHIPPED_TABLES } from "./data";

/** The catalogue compiled into the frontend, with its merged views built once at load. */
export const catalogue = createCatalogue(SHIPPED_TABLES);

export const {
  mergedCards,
  mergedRelics,
  mergedPotions,
  mergedPowers,
  monsterIndex,
  resolveRenamedId,
  getDisplayName,
  getCardType,
  getCardColor,
  getCardTypeVariants,
  getCardCost,
  getCardRarity,
  isFullArtCard,
  getCardStarCost,
  getCardDescription,
  getCardTextData,
  getCardOverride,
  getCardInfo,
  getRelicRarity,
  getRelicPool,
  getRelicInfo,
  getRelicDescription,
  getPotionRarity,
  getPotionDescription,
  getPotionPool,
  getEventName,
  getMonster,
  getEncounterMonsters,
  getPower,
  isBetaEntity,
} = catalogue;

/** A page's name for an entity: the player's language first, then the English catalogue name. */
export function localizedName(id: string, gameNames: Readonly<Record<string, string>>, buildId?: string | null): string {
  if (!id) return "";
  const resolved = resolveRenamedId(id, buildId);
  const own = (key: string) => (Object.hasOwn(gameNames, key) ? gameNames[key] : undefined);
  return own(resolved) ?? own(id) ?? getDisplayName(id, buildId);
}
