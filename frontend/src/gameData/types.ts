/** The shapes of the game's catalogue tables, as the import step writes them. */

export const CARD_TYPES = Object.freeze(["attack", "skill", "power", "status", "curse", "quest"] as const);
export type CardType = (typeof CARD_TYPES)[number];

export const CARD_RARITIES = Object.freeze([
  "basic",
  "common",
  "uncommon",
  "rare",
  "ancient",
  "event",
  "token",
  "status",
  "curse",
  "quest",
] as const);
export type CardRarity = (typeof CARD_RARITIES)[number];

export const CARD_TARGETS = Object.freeze(["self", "anyenemy", "allenemies", "randomenemy", "anyally", "allallies", "none"] as const);
export type CardTarget = (typeof CARD_TARGETS)[number];

/** The keywords a card can carry in its `keywords` list. */
export const CARD_KEYWORD_NAMES = Object.freeze(["Exhaust", "Ethereal", "Innate", "Retain", "Unplayable", "Eternal", "Sly"] as const);

export const RELIC_RARITIES = Object.freeze(["starter", "common", "uncommon", "rare", "ancient", "shop", "event", "none"] as const);
export type RelicRarity = (typeof RELIC_RARITIES)[number];

export const POTION_RARITIES_LIST = Object.freeze(["common", "uncommon", "rare", "event", "token"] as const);
export type PotionRarity = (typeof POTION_RARITIES_LIST)[number];

/** An integer from -1 (no cost shown) to 9, "X", or "*" (shown as 0). */
export type CardCost = number | "X" | "*";

export interface PowerApplied {
  power: string;
  power_key: string;
  amount: number;
}

export interface CardEntry {
  cost: CardCost;
  rarity: CardRarity;
  type: CardType;
  /** A character name, "colorless", "event", "curse", "status", "token" or "quest". */
  color: string;
  target?: CardTarget;
  description?: string;
  /** The text template the card-text engine fills in. */
  description_raw?: string;
  vars?: Readonly<Record<string, number>>;
  /** Lower-case variable names to a delta ("+2"), "cost" to the upgraded cost, and flags set to 1. */
  upgrade?: Readonly<Record<string, string | number>>;
  keywords?: readonly string[];
  powers_applied?: readonly PowerApplied[];
  image_url?: string;
  damage?: number;
  block?: number;
  hit_count?: number;
  fullArt?: boolean;
}

/** A correction laid over a card; keys of the table beginning with "_" are comments. */
export type CardOverride = { readonly [K in keyof CardEntry]?: CardEntry[K] };
export type CardOverrideTable = Readonly<Record<string, CardOverride | string>>;

/** Version gating: `since` inclusive, `until` exclusive; `renamedTo` takes over from `until` on. */
export interface RegistryGate {
  since?: string;
  until?: string;
  renamedTo?: string;
}

export interface CardRegistryEntry extends RegistryGate {
  type: CardType;
  color: string;
  name?: string;
  typeVariants?: readonly CardType[];
}

export interface RelicEntry {
  description: string;
  /** Free text such as "common relic"; lookups answer with the registry's rarity instead. */
  rarity: string;
  /** "shared" or a character name. */
  pool: string;
  flavor?: string;
  image_url?: string;
}

export interface RelicRegistryEntry extends RegistryGate {
  rarity: RelicRarity;
  pool: string;
  name?: string;
}

export interface PotionEntry {
  rarity: PotionRarity;
  description: string;
  /** "shared", "event" or a character name. */
  pool: string;
}

export interface EventEntry {
  name?: string;
}

export interface MonsterDamage {
  normal: number;
  ascension: number | null;
  hit_count: number;
}

export interface MonsterMovePower {
  power_id: string;
  target: string;
  amount: number;
}

export interface MonsterMove {
  id: string;
  name: string;
  intent: string;
  damage: MonsterDamage | null;
  block: number | null;
  heal: number | null;
  powers: readonly MonsterMovePower[] | null;
}

export type MonsterType = "normal" | "elite" | "boss";

export interface MonsterEntry {
  name: string;
  type: MonsterType;
  min_hp: number;
  max_hp: number;
  min_hp_ascension: number | null;
  max_hp_ascension: number | null;
  moves: readonly MonsterMove[];
  image_url?: string;
}

export interface EncounterEntry {
  room_type: "monster" | "elite" | "boss";
  monster_ids: readonly string[];
}

export interface MonsterTables {
  monsters: Readonly<Record<string, MonsterEntry>>;
  encounters: Readonly<Record<string, EncounterEntry>>;
}

export interface PowerEntry {
  type: "buff" | "debuff";
  stack_type: "counter" | "single" | "none";
  image_url?: string;
}

/** Entities that exist only in the game's beta build, by kind. */
export interface BetaData {
  cards?: Readonly<Record<string, CardEntry>>;
  relics?: Readonly<Record<string, RelicEntry>>;
  potions?: Readonly<Record<string, PotionEntry>>;
  monsters?: Readonly<Record<string, MonsterEntry>>;
  encounters?: Readonly<Record<string, EncounterEntry>>;
  powers?: Readonly<Record<string, PowerEntry>>;
}

export type BetaKind = keyof BetaData;

/** Everything the lookups read; the shipped modules fill it, tests pass their own. */
export interface CatalogueTables {
  cards: Readonly<Record<string, CardEntry>>;
  cardOverrides: CardOverrideTable;
  cardRegistry: Readonly<Record<string, CardRegistryEntry>>;
  relics: Readonly<Record<string, RelicEntry>>;
  relicRegistry: Readonly<Record<string, RelicRegistryEntry>>;
  potions: Readonly<Record<string, PotionEntry>>;
  potionRarities: Readonly<Record<string, PotionRarity>>;
  events: Readonly<Record<string, EventEntry>>;
  specialNames: Readonly<Record<string, string>>;
  monsters: MonsterTables;
  beta: BetaData;
  powers: Readonly<Record<string, PowerEntry>>;
}

/** One card's text in a language, as the card-description files hold it. */
export interface CardDescription {
  description?: string;
  description_raw?: string;
}
