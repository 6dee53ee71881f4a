// Cards for the tests of this feature: the shipped catalogue holds almost none.
import type { CardEntry, CardRegistryEntry, CatalogueTables } from "../../gameData";

export const TEST_CARDS: Record<string, CardEntry> = {
  "CARD.FOOTWORK": {
    cost: 1, rarity: "uncommon", type: "power", color: "silent",
    description: "Gain 1 Dexterity.", description_raw: "Gain {DexterityPower:diff()} [gold]Dexterity[/gold].",
    vars: { DexterityPower: 1 }, upgrade: { dexterity: "+2" },
  },
  "CARD.QUICKEN": {
    cost: 1, rarity: "common", type: "skill", color: "defect", keywords: ["Exhaust"],
    description: "Draw 1 card.", description_raw: "Draw {Cards} {Cards:plural:card|cards}.",
    vars: { Cards: 1 }, upgrade: { add_innate: 1, remove_exhaust: 1, cost: 0 },
  },
  "CARD.SURGE": {
    cost: "X", rarity: "rare", type: "skill", color: "regent",
    description: "Gain [energy:2].", description_raw: "Gain {Energy:energyIcons()}. Add a [gold]Shiv[/gold].",
    vars: { Energy: 2 }, upgrade: { energy: "+1" }, fullArt: true,
  },
  "CARD.STARFALL": {
    cost: "*", rarity: "rare", type: "attack", color: "regent", description: "Deal 9 damage.",
    vars: { StarCost: 3, Damage: 9 }, upgrade: { starcost: "-1" },
  },
  "CARD.DOUBT": { cost: -1, rarity: "curse", type: "curse", color: "curse", keywords: ["Unplayable"] },
  "CARD.SHAPESHIFT": {
    cost: 1, rarity: "uncommon", type: "attack", color: "necrobinder", description: "Deal 6 damage.",
    description_raw: "{Form:choose(Attack|Skill|Power):Deal {Damage} damage.|Gain {Block} [gold]Block[/gold].|Grow.}",
    vars: { Damage: 6, Block: 4 }, upgrade: { damage: "+2", block: "+2" },
  },
};

const registry = (cards: Record<string, CardEntry>): Record<string, CardRegistryEntry> =>
  Object.fromEntries(Object.entries(cards).map(([id, c]) => [id, { type: c.type, color: c.color }]));

export const TEST_CARD_REGISTRY: Record<string, CardRegistryEntry> = {
  ...registry(TEST_CARDS),
  "CARD.SHAPESHIFT": { type: "attack", color: "necrobinder", typeVariants: ["skill", "power"] },
};

export const TEST_TABLES: CatalogueTables = {
  cards: TEST_CARDS,
  cardOverrides: {},
  cardRegistry: TEST_CARD_REGISTRY,
  relics: {},
  relicRegistry: {},
  potions: {},
  potionRarities: {},
  events: {},
  specialNames: {},
  monsters: { monsters: {}, encounters: {} },
  beta: {},
  powers: {},
};
