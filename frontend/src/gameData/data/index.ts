import type { CatalogueTables } from "../types";
import { BETA_DATA } from "./betaData";
import { CARD_OVERRIDES } from "./cardOverrides";
import { CARD_REGISTRY } from "./cardRegistry";
import { CARDS } from "./cards";
import { EVENTS } from "./events";
import { MONSTERS } from "./monsters";
import { POTION_RARITIES } from "./potionRarities";
import { POTIONS } from "./potions";
import { POWERS } from "./powers";
import { RELIC_REGISTRY } from "./relicRegistry";
import { RELICS } from "./relics";
import { SPECIAL_NAMES } from "./specialNames";

export { BETA_DATA, CARD_OVERRIDES, CARD_REGISTRY, CARDS, EVENTS, MONSTERS, POTION_RARITIES, POTIONS, POWERS, RELIC_REGISTRY, RELICS, SPECIAL_NAMES };

export const SHIPPED_TABLES: CatalogueTables = {
  cards: CARDS,
  cardOverrides: CARD_OVERRIDES,
  cardRegistry: CARD_REGISTRY,
  relics: RELICS,
  relicRegistry: RELIC_REGISTRY,
  potions: POTIONS,
  potionRarities: POTION_RARITIES,
  events: EVENTS,
  specialNames: SPECIAL_NAMES,
  monsters: MONSTERS,
  beta: BETA_DATA,
  powers: POWERS,
};
