import { describe, expect, it } from "vitest";
import { createCatalogue } from "./catalogue";
import { formatEventOptionTitle, humaniseId, toEventOptionKey } from "./humanise";
import { getDisplayName as shippedDisplayName } from "./lookups";
import type { CatalogueTables, MonsterEntry } from "./types";
import { compareVersionTuples, isAvailableInBuild, parseVersion } from "./versions";

const monster = (name: string): MonsterEntry => ({
  name,
  type: "normal",
  min_hp: 40,
  max_hp: 44,
  min_hp_ascension: null,
  max_hp_ascension: null,
  moves: [],
  image_url: `/static/images/monsters/${name.toLowerCase()}.webp`,
});

const TABLES: CatalogueTables = {
  cards: {
    "CARD.ABRASIVE": { cost: 1, rarity: "rare", type: "power", color: "silent", vars: { DexterityPower: 1, StarCost: 2 }, upgrade: { dexterity: "+2" }, description_raw: "Gain {DexterityPower:diff()} [gold]Dexterity[/gold].", keywords: ["Sly"], description: "Gain 1 Dexterity." },
    "CARD.DOUBT": { cost: -1, rarity: "curse", type: "curse", color: "curse", keywords: ["Unplayable", "Eternal"] },
    "CARD.SHARED": { cost: 2, rarity: "common", type: "attack", color: "ironclad", fullArt: true, vars: { Damage: 8 } },
  },
  cardOverrides: {
    _comment: "a note for people, not a card",
    "CARD.SHARED": { cost: "X", vars: { Block: 5 } },
  },
  cardRegistry: {
    "CARD.STRIKE_IRONCLAD": { type: "attack", color: "ironclad", name: "Strike" },
    "CARD.OLD_NAME": { type: "skill", color: "defect", until: "v0.104.0", renamedTo: "CARD.NEW_NAME" },
    "CARD.NEW_NAME": { type: "power", color: "defect", since: "v0.104.0", typeVariants: ["skill", "power"] },
    "CARD.GONE": { type: "attack", color: "regent", until: "v0.105.0" },
  },
  relics: { "RELIC.BURNING_BLOOD": { description: "Heal [blue]6[/blue] HP.", rarity: "starter relic", pool: "ironclad" } },
  relicRegistry: {
    "RELIC.BURNING_BLOOD": { rarity: "starter", pool: "ironclad" },
    "RELIC.ANY": { rarity: "common", pool: "" },
    "RELIC.CAULDRON": { rarity: "shop", pool: "shared", until: "v0.104.0", renamedTo: "RELIC.KETTLE" },
    "RELIC.KETTLE": { rarity: "rare", pool: "shared", since: "v0.104.0", name: "Kettle of Doom" },
  },
  potions: { "POTION.FIRE": { rarity: "common", description: "Deal 20 damage.", pool: "shared" } },
  potionRarities: { "POTION.FIRE": "common" },
  events: { "EVENT.NEOW": { name: "Neow" }, "EVENT.PLAIN": {} },
  specialNames: { "RELIC.PANDORAS_BOX": "Pandora's Box", "RELIC.OLD_MR": "Mr. Old" },
  monsters: {
    monsters: { AXEBOT: monster("Axebot"), SPINNER: monster("Spinner") },
    encounters: {
      AXEBOTS_NORMAL: { room_type: "monster", monster_ids: ["AXEBOT", "SPINNER", "AXEBOT", "GHOST"] },
    },
  },
  beta: {
    cards: { "CARD.SHARED": { cost: 0, rarity: "rare", type: "skill", color: "event" }, "CARD.BETA_ONLY": { cost: 3, rarity: "uncommon", type: "skill", color: "necrobinder" } },
    potions: { "POTION.BREW": { rarity: "event", description: "Gain [energy:2].", pool: "event" } },
    monsters: { BETABOT: monster("Betabot") },
    powers: { FLUX: { type: "buff", stack_type: "counter", image_url: "/static/images/beta/v0.106.0/flux.webp" } },
  },
  powers: { STRENGTH: { type: "buff", stack_type: "counter", image_url: "/static/images/powers/strength.webp" } },
};

const catalogue = createCatalogue(TABLES);

describe("versions and gating", () => {
  it.each([
    ["v0.103.2", [0, 103, 2]],
    ["0.103.2", [0, 103, 2]],
    ["v10.0.07", [10, 0, 7]],
    ["v0.103", null],
    ["v0.103.2-beta", null],
    ["V0.103.2", null],
    [" v0.103.2", null],
    ["", null],
    [null, null],
    [1032, null],
  ])("parseVersion(%j) gives %j", (text, expected) => {
    expect(parseVersion(text)).toEqual(expected);
  });

  it("compares by major, then minor, then patch, numerically", () => {
    expect(compareVersionTuples([0, 103, 9], [0, 104, 0])).toBe(-1);
    expect(compareVersionTuples([1, 0, 0], [0, 999, 999])).toBe(1);
    expect(compareVersionTuples([0, 10, 2], [0, 10, 2])).toBe(0);
  });

  it.each([
    [{ since: "v0.104.0" }, "v0.103.9", false],
    [{ since: "v0.104.0" }, "v0.104.0", true],
    [{ since: "v0.104.0" }, "", true],
    [{ since: "v0.104.0" }, "build-1234", true],
    [{ since: "v0.104.0" }, undefined, true],
    [{ until: "v0.105.0" }, "v0.104.9", true],
    [{ until: "v0.105.0" }, "v0.105.0", false],
    [{ since: "v0.104.0", until: "v0.105.0" }, "v0.106.0", false],
    [{ since: "soon", until: "v0.105.0" }, "v0.101.0", true],
    [{}, "v0.001.0", true],
  ])("%j in build %j: %s", (entry, build, expected) => {
    expect(isAvailableInBuild(entry, build)).toBe(expected);
  });

  it("renames an id from its until on and gates the entry it lands on", () => {
    expect(catalogue.resolveRenamedId("CARD.OLD_NAME", "v0.103.9")).toBe("CARD.OLD_NAME");
    expect(catalogue.resolveRenamedId("CARD.OLD_NAME", "v0.104.0")).toBe("CARD.NEW_NAME");
    expect(catalogue.resolveRenamedId("CARD.OLD_NAME", "nightly")).toBe("CARD.OLD_NAME");
    expect(catalogue.resolveRenamedId("RELIC.CAULDRON", "v0.105.0")).toBe("RELIC.KETTLE");

    expect(catalogue.getCardType("CARD.OLD_NAME", "v0.103.0")).toBe("skill");
    expect(catalogue.getCardType("CARD.OLD_NAME", "v0.104.0")).toBe("power");
    expect(catalogue.getCardTypeVariants("CARD.OLD_NAME", "v0.104.1")).toEqual(["skill", "power"]);
    // The new card did not exist yet in an older build.
    expect(catalogue.getCardType("CARD.NEW_NAME", "v0.103.0")).toBeNull();
    expect(catalogue.getCardColor("CARD.GONE", "v0.105.0")).toBeNull();
    expect(catalogue.getCardColor("CARD.GONE")).toBe("regent");
  });

  it("reports the id asked for only when a rename changed it", () => {
    expect(catalogue.getCardInfo("CARD.OLD_NAME", "v0.104.0")).toEqual({ id: "CARD.NEW_NAME", originalId: "CARD.OLD_NAME", name: "New Name", type: "power", color: "defect" });
    expect(catalogue.getCardInfo("CARD.OLD_NAME", "v0.100.0")).toEqual({ id: "CARD.OLD_NAME", name: "Old Name", type: "skill", color: "defect" });
    expect(catalogue.getRelicInfo("RELIC.CAULDRON", "v0.104.0")).toEqual({ id: "RELIC.KETTLE", originalId: "RELIC.CAULDRON", name: "Kettle of Doom", rarity: "rare", pool: "shared" });
    expect(catalogue.getRelicInfo("RELIC.UNKNOWN_THING")).toEqual({ id: "RELIC.UNKNOWN_THING", name: "Unknown Thing", rarity: null, pool: null });
  });
});

describe("names", () => {
  it.each([
    ["CARD.STRIKE_IRONCLAD", undefined, "Strike"],
    ["RELIC.PANDORAS_BOX", undefined, "Pandora's Box"],
    ["RELIC.BURNING_BLOOD", undefined, "Burning Blood"],
    ["", undefined, ""],
    ["MODIFIER.SOME_THING", undefined, "Some Thing"],
    ["EVENT.NEOW", undefined, "Neow"],
    ["EVENT_OPTION.NEOW.RANDOM_RELIC", undefined, "Random Relic"],
    ["Monster.GREMLIN_WIZARD", undefined, "Gremlin Wizard"],
    ["ACT.1_OVERGROWTH", undefined, "1 Overgrowth"],
    ["SOMETHING_ELSE", undefined, "Something Else"],
    ["CARD.OLD_NAME", "v0.104.0", "New Name"],
    ["RELIC.CAULDRON", "v0.104.0", "Kettle of Doom"],
    ["CARD.constructor", undefined, "Constructor"],
    ["toString", undefined, "Tostring"],
  ])("getDisplayName(%j, %j) is %j", (id, build, expected) => {
    expect(catalogue.getDisplayName(id, build)).toBe(expected);
  });

  it.each([
    ["IT'S_A_TRAP", "It'S A Trap"],
    ["CARD.MR_FIX-IT", "Mr Fix-It"],
    ["ÉCLAIR_GÂTEAU", "Éclair Gâteau"],
  ])("humanises %j word by word as %j", (id, expected) => {
    expect(humaniseId(id)).toBe(expected);
  });

  it("ships the names the app itself relies on", () => {
    expect(shippedDisplayName("CARD.STRIKE_IRONCLAD")).toBe("Strike");
    expect(shippedDisplayName("RELIC.PANDORAS_BOX")).toBe("Pandora's Box");
    expect(shippedDisplayName("CARD.STRIKE_SILENT")).toBe("Strike Silent");
  });

  it("names events, with a placeholder for none", () => {
    expect(catalogue.getEventName("")).toBe("Unknown Event");
    expect(catalogue.getEventName("EVENT.NEOW")).toBe("Neow");
    expect(catalogue.getEventName("EVENT.PLAIN")).toBe("Plain");
  });

  it.each([
    ["", "Unknown"],
    ["NEOW.pages.INITIAL.options.RANDOM_RELIC.title", "Random Relic"],
    ["neow.PAGES.initial.OPTIONS.Big_Gift.TITLE", "Big Gift"],
    ["WOOD_CARVINGS.pages.INITIAL.description", "Wood Carvings"],
    ["pages.INITIAL.X.FORGE_AHEAD", "Forge Ahead"],
    ["a.b.title", "a.b.title"],
  ])("formatEventOptionTitle(%j) is %j", (key, expected) => {
    expect(formatEventOptionTitle(key)).toBe(expected);
  });

  it.each([
    ["Neow.pages.Initial.options.Random_Relic.title", "EVENT_OPTION.NEOW.RANDOM_RELIC"],
    ["NEOW.PAGES.INITIAL.OPTIONS.GIFT.TITLE", "EVENT_OPTION.NEOW.GIFT"],
    ["NEOW.pages.INITIAL.options.GIFT.description", null],
    ["NEOW.pages.INITIAL.options.GIFT", null],
    ["NEOW.pages.INITIAL.choices.GIFT.title", null],
    ["", null],
  ])("toEventOptionKey(%j) is %j", (key, expected) => {
    expect(toEventOptionKey(key)).toBe(expected);
  });
});

describe("cards, relics and potions", () => {
  it("layers beta cards under the catalogue and merges overrides field by field", () => {
    expect(catalogue.mergedCards["CARD.SHARED"]).toEqual({ cost: "X", rarity: "common", type: "attack", color: "ironclad", fullArt: true, vars: { Damage: 8, Block: 5 } });
    expect(catalogue.getCardRarity("CARD.BETA_ONLY")).toBe("uncommon");
    expect(catalogue.mergedCards._comment).toBeUndefined();
    expect(catalogue.getCardOverride("_comment")).toBeNull();
    expect(catalogue.getCardOverride("CARD.SHARED")).toEqual({ cost: "X", vars: { Block: 5 } });
    // The tables themselves stay as they were.
    expect(TABLES.cards["CARD.SHARED"]!.vars).toEqual({ Damage: 8 });
  });

  it("describes a card by its text, else by its keywords", () => {
    expect(catalogue.getCardDescription("CARD.ABRASIVE")).toBe("Gain 1 Dexterity.");
    expect(catalogue.getCardDescription("CARD.DOUBT")).toBe("Unplayable.\nEternal.");
    expect(catalogue.getCardDescription("CARD.SHARED")).toBeNull();
    expect(catalogue.getCardDescription("CARD.NOPE")).toBeNull();
  });

  it("hands the card-text engine its template, numbers and upgrade", () => {
    expect(catalogue.getCardTextData("CARD.ABRASIVE")).toEqual({
      descriptionRaw: "Gain {DexterityPower:diff()} [gold]Dexterity[/gold].",
      vars: { DexterityPower: 1, StarCost: 2 },
      upgrade: { dexterity: "+2" },
      keywords: ["Sly"],
    });
    expect(catalogue.getCardTextData("CARD.DOUBT")).toEqual({ descriptionRaw: null, vars: null, upgrade: null, keywords: ["Unplayable", "Eternal"] });
    expect(catalogue.getCardTextData("CARD.NOPE")).toBeNull();
    expect(catalogue.getCardStarCost("CARD.ABRASIVE")).toBe(2);
    expect(catalogue.getCardStarCost("CARD.SHARED")).toBeNull();
    expect(catalogue.getCardCost("CARD.DOUBT")).toBe(-1);
    expect(catalogue.getCardCost("CARD.NOPE")).toBeNull();
    expect([catalogue.isFullArtCard("CARD.SHARED"), catalogue.isFullArtCard("CARD.ABRASIVE")]).toEqual([true, false]);
  });

  it("answers relic questions from the registry, gated by build", () => {
    expect(catalogue.getRelicRarity("RELIC.BURNING_BLOOD")).toBe("starter");
    expect(catalogue.getRelicPool("RELIC.ANY")).toBeNull();
    expect(catalogue.getRelicRarity("RELIC.KETTLE", "v0.103.0")).toBeNull();
    expect(catalogue.getRelicDescription("RELIC.BURNING_BLOOD")).toBe("Heal [blue]6[/blue] HP.");
    expect(catalogue.getRelicDescription("RELIC.KETTLE")).toBeNull();
  });

  it("finds potions by id or by the id in capitals, beta ones included", () => {
    expect(catalogue.getPotionRarity("POTION.FIRE")).toBe("common");
    expect(catalogue.getPotionRarity("potion.fire")).toBe("common");
    expect(catalogue.getPotionRarity("POTION.BREW")).toBe("event");
    expect(catalogue.getPotionDescription("Potion.Brew")).toBe("Gain [energy:2].");
    expect(catalogue.getPotionPool("POTION.FIRE")).toBe("shared");
    expect(catalogue.getPotionRarity("POTION.NONE")).toBeNull();
  });

  it("never answers from an object's prototype", () => {
    for (const id of ["constructor", "__proto__", "toString", "hasOwnProperty"]) {
      expect(catalogue.getCardType(id)).toBeNull();
      expect(catalogue.getCardCost(id)).toBeNull();
      expect(catalogue.getRelicRarity(id)).toBeNull();
      expect(catalogue.getPotionRarity(id)).toBeNull();
      expect(catalogue.getMonster(id)).toBeNull();
      expect(catalogue.getEncounterMonsters(id)).toEqual([]);
      expect(catalogue.isBetaEntity("cards", id)).toBe(false);
      expect(catalogue.isBetaEntity(id, "CARD.BETA_ONLY")).toBe(false);
    }
  });
});

describe("monsters and beta entities", () => {
  it("lists an encounter's monsters once each, in order, dropping unknown ones", () => {
    const keys = (id: string) => catalogue.getEncounterMonsters(id).map((m) => m.key);
    expect(keys("ENCOUNTER.AXEBOTS_NORMAL")).toEqual(["AXEBOT", "SPINNER"]);
    expect(keys("encounter.AXEBOTS_NORMAL")).toEqual(["AXEBOT", "SPINNER"]);
    expect(keys("AXEBOT")).toEqual(["AXEBOT"]);
    expect(keys("MONSTER.BETABOT")).toEqual(["BETABOT"]);
    expect(keys("ENCOUNTER.NOTHING")).toEqual([]);
    expect(catalogue.getEncounterMonsters("AXEBOT")[0]).toMatchObject({ key: "AXEBOT", name: "Axebot", max_hp: 44 });
  });

  it("finds a monster with or without its kind", () => {
    expect(catalogue.getMonster("monster.SPINNER")?.name).toBe("Spinner");
    expect(catalogue.getMonster("AXEBOTS_NORMAL")).toBeNull();
  });

  it("knows which entities only the beta build has", () => {
    expect(catalogue.isBetaEntity("cards", "CARD.BETA_ONLY")).toBe(true);
    expect(catalogue.isBetaEntity("monsters", "BETABOT")).toBe(true);
    expect(catalogue.isBetaEntity("cards", "CARD.ABRASIVE")).toBe(false);
    expect(catalogue.isBetaEntity("relics", "CARD.BETA_ONLY")).toBe(false);
    expect(catalogue.getPower("FLUX")?.stack_type).toBe("counter");
    expect(catalogue.getPower("STRENGTH")?.type).toBe("buff");
  });
});
