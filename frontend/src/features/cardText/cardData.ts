import { catalogue as shippedCatalogue, type CardDescription, type CardOverride, type CardRarity, type CardTextData, type Catalogue } from "../../gameData";
import { getCharacterColor } from "../../ui/characters";
import { KEYWORD_UPGRADE_FLAGS } from "./constants";
import { applyUpgradeDelta, renderCardDescription, type ChangedRange } from "./template";

export interface DescriptionPart {
  text: string;
  changedRanges: ChangedRange[];
  goldKeywords: readonly string[];
  order: number;
}

export interface JoinedDescription {
  description: string;
  changedRanges: ChangedRange[];
  goldKeywords: string[];
}

export interface CardData extends JoinedDescription {
  name: string;
  type: string | null;
  heroColor: string;
  upgradeLevel: number;
  enchantmentName: string | null;
  /** A number, "X", or null when the card has no cost data; -1 shows no cost. */
  cost: number | "X" | null;
  starCost: number | null;
  rarity: CardRarity | null;
  fullArt: boolean;
  typeVariant: string | null;
}

export interface Enchantment {
  id: string;
  amount?: number | null;
}

export interface CardDataInput {
  cardId: string;
  buildId?: string | null;
  currentUpgradeLevel?: number;
  enchantment?: Enchantment | null;
  gameNames?: Readonly<Record<string, string>>;
  cardDescriptions?: Readonly<Record<string, CardDescription>>;
}

export interface DescriptionPartsInput {
  cardId: string;
  upgraded: boolean;
  textData: CardTextData | null;
  override: CardOverride | null;
  localized: CardDescription | null;
  typeVariant: string | null;
  /** The catalogue's own text of the card, used when no language gives one. */
  catalogueDescription: string | null;
}

const hasFlag = (upgrade: CardTextData["upgrade"], flag: string): boolean =>
  !!upgrade && Object.hasOwn(upgrade, flag) && Number(upgrade[flag]) !== 0;

const GOLD_TAG = /\[gold\]([^[]*?)\[\/gold\]/gi;

function goldKeywordsOf(template: string | null | undefined): string[] {
  if (!template) return [];
  return [...template.matchAll(GOLD_TAG)].map((m) => m[1]!.trim()).filter((w) => w !== "");
}

const keywordPart = (keyword: string, order: number, changed: boolean): DescriptionPart => {
  const text = `${keyword}.`;
  return { text, changedRanges: changed ? [{ start: 0, end: text.length }] : [], goldKeywords: [keyword], order };
};

const firstText = (...texts: (string | null | undefined)[]): string | null => texts.find((t) => typeof t === "string" && t !== "") ?? null;

/** The lines of a card's text: keywords an upgrade adds, the card's keywords, and its description. */
export function buildCardDescriptionParts(input: DescriptionPartsInput): DescriptionPart[] {
  const { upgraded, textData, override, localized, typeVariant } = input;
  const upgrade = textData?.upgrade ?? null;
  const parts: DescriptionPart[] = [];
  const gained = new Set<string>();
  if (upgraded && upgrade) {
    for (const { flag, keyword, order } of KEYWORD_UPGRADE_FLAGS) {
      if (!hasFlag(upgrade, flag)) continue;
      gained.add(keyword);
      parts.push(keywordPart(keyword, order, true));
    }
  }
  for (const keyword of textData?.keywords ?? []) {
    if (gained.has(keyword)) continue;
    if (keyword === "Exhaust" && upgraded && hasFlag(upgrade, "remove_exhaust")) continue;
    parts.push(keywordPart(keyword, keyword === "Exhaust" ? 15 : 1, false));
  }

  const plain = firstText(override?.description, localized?.description, input.catalogueDescription) ?? "";
  const template = firstText(override?.description_raw, localized?.description_raw, textData?.descriptionRaw);
  const vars = textData?.vars ?? null;
  let shown = { text: plain, changedRanges: [] as ChangedRange[] };
  if (upgraded && upgrade && template) {
    const rendered = renderCardDescription(template, vars, upgrade, true, { cardType: typeVariant });
    shown = { text: rendered.text || plain, changedRanges: rendered.changedRanges };
  } else if (typeVariant && template && upgrade) {
    shown = renderCardDescription(template, vars, upgrade, false, { cardType: typeVariant });
  }
  if (shown.text !== "") parts.push({ ...shown, goldKeywords: goldKeywordsOf(template), order: 10 });
  return parts;
}

/** One text from the parts in their order, with every part's ranges moved to its place in it. */
export function joinDescriptionParts(parts: readonly DescriptionPart[]): JoinedDescription {
  const sorted = parts.map((part, i) => ({ part, i })).sort((a, b) => a.part.order - b.part.order || a.i - b.i);
  const texts: string[] = [];
  const changedRanges: ChangedRange[] = [];
  const gold = new Set<string>();
  let offset = 0;
  for (const { part } of sorted) {
    texts.push(part.text);
    for (const r of part.changedRanges) changedRanges.push({ start: r.start + offset, end: r.end + offset });
    for (const w of part.goldKeywords) gold.add(w);
    offset += part.text.length + 1;
  }
  return { description: texts.join("\n"), changedRanges, goldKeywords: [...gold] };
}

function upgradedCost(cost: number | string | null, change: number | string | undefined): number | "X" | null {
  if (cost === null) return null;
  const base = cost === "*" ? 0 : cost;
  if (change === undefined) return base === "X" ? "X" : Number(base);
  const absolute = !/^[+-]/.test(String(change).trim());
  if (base === "X" && !absolute) return "X";
  return applyUpgradeDelta(base, change);
}

/** Everything the card picture draws, for one card at one upgrade level in one build. */
export function buildCardData(input: CardDataInput, catalogue: Catalogue = shippedCatalogue): CardData {
  const { cardId, buildId, enchantment = null, gameNames = {}, cardDescriptions = {} } = input;
  const upgradeLevel = input.currentUpgradeLevel ?? 0;
  const upgraded = upgradeLevel > 0;
  const typeVariant = catalogue.getCardTypeVariants(cardId, buildId)?.[0] ?? null;
  const textData = catalogue.getCardTextData(cardId);
  const upgrade = upgraded ? textData?.upgrade : undefined;
  const change = (key: string) => (upgrade && Object.hasOwn(upgrade, key) ? upgrade[key] : undefined);

  const starCost = catalogue.getCardStarCost(cardId);
  const joined = joinDescriptionParts(
    buildCardDescriptionParts({
      cardId,
      upgraded,
      textData,
      override: catalogue.getCardOverride(cardId),
      localized: Object.hasOwn(cardDescriptions, cardId) ? cardDescriptions[cardId]! : null,
      typeVariant,
      catalogueDescription: Object.hasOwn(catalogue.mergedCards, cardId) ? (catalogue.mergedCards[cardId]!.description ?? null) : null,
    }),
  );
  const color = catalogue.getCardColor(cardId, buildId);
  const nameOf = (id: string) => (Object.hasOwn(gameNames, id) ? gameNames[id]! : catalogue.getDisplayName(id, buildId));
  return {
    ...joined,
    name: nameOf(cardId),
    type: typeVariant ?? catalogue.getCardType(cardId, buildId),
    heroColor: getCharacterColor(color ? `CHARACTER.${color.toUpperCase()}` : null),
    upgradeLevel,
    enchantmentName: enchantment ? nameOf(enchantment.id) : null,
    cost: upgradedCost(catalogue.getCardCost(cardId), change("cost")),
    starCost: starCost !== null && change("starcost") !== undefined ? applyUpgradeDelta(starCost, change("starcost")!) : starCost,
    rarity: catalogue.getCardRarity(cardId),
    fullArt: catalogue.isFullArtCard(cardId),
    typeVariant,
  };
}
