import { setEnchantmentImageResolver } from "../ui/EnchantmentIcon";
import { enchantmentImageUrl } from "./images";

// The shared enchantment icon knows no catalogue; hand it our picture addresses.
setEnchantmentImageResolver(enchantmentImageUrl);

export * from "./types";
export * from "./constants";
export { parseVersion, compareVersionTuples, isAvailableInBuild, type VersionTuple } from "./versions";
export { humaniseId, titleCase, formatEventOptionTitle, toEventOptionKey } from "./humanise";
export { createCatalogue, type Catalogue, type BuildId, type CardInfo, type CardTextData, type Monster, type RelicInfo } from "./catalogue";
export * from "./lookups";
export { BETA_DATA, CARD_OVERRIDES, CARD_REGISTRY, CARDS, EVENTS, MONSTERS, POTION_RARITIES, POTIONS, POWERS, RELIC_REGISTRY, RELICS, SPECIAL_NAMES } from "./data";
export { cardImageUrl, relicImageUrl, potionImageUrl, enchantmentImageUrl, badgeImageUrl, monsterImageUrl, siteImageUrl } from "./images";
export { parseMarkup, type MarkupNode, type IconKind } from "./markup";
export { renderMarkup, type MarkupOptions } from "./renderMarkup";
export { renderCostIcons, EnergyIcon, StarIcon } from "./CostIcons";
export { CardTypeIcon, type CardTypeIconProps } from "./icons/CardTypeIcon";
export { CardThumbnail, thumbnailFrameColor, type CardThumbnailProps } from "./icons/CardThumbnail";
export { PotionIcon, type PotionIconProps } from "./icons/PotionIcon";
export { RelicIcon, type RelicIconProps } from "./icons/RelicIcon";
export { GemIcon } from "./icons/GemIcon";
export { BetaBadge, type BetaBadgeProps } from "./icons/BetaBadge";
export {
  LANGUAGE_FILE_CODES,
  toLanguageFileCode,
  languageFileUrl,
  loadGameNames,
  loadPowerNames,
  loadCardDescriptions,
  type LanguageFileSet,
} from "./languageFiles";
export {
  gameNamesStore,
  powerNamesStore,
  cardDescriptionsStore,
  useGameNames,
  usePowerNames,
  useCardDescriptions,
  useGameNameLoaders,
  useCardDescriptionsLoader,
  createNamesStore,
  createCardDescriptionsStore,
  type NamesState,
  type CardDescriptionsState,
} from "./stores";
