import { describe, expect, it } from "vitest";
import { createCatalogue } from "../../gameData";
import { buildCardData, type CardDataInput } from "./cardData";
import { TEST_TABLES } from "./testTables";

const catalogue = createCatalogue(TEST_TABLES);
const build = (input: CardDataInput) => buildCardData(input, catalogue);
const changedTexts = (d: { description: string; changedRanges: { start: number; end: number }[] }) =>
  d.changedRanges.map((r) => d.description.slice(r.start, r.end));

describe("buildCardData description", () => {
  it("puts keyword lines around the text by their order", () => {
    const base = build({ cardId: "CARD.QUICKEN" });
    expect(base.description).toBe("Draw 1 card.\nExhaust.");
    expect(base.changedRanges).toEqual([]);
    expect(base.goldKeywords).toEqual(["Exhaust"]);
  });

  it("on an upgrade, starts with a gained keyword in green, drops a removed Exhaust and shifts the text's ranges", () => {
    const up = build({ cardId: "CARD.QUICKEN", currentUpgradeLevel: 1 });
    expect(up.description).toBe("Innate.\nDraw 1 card.");
    expect(changedTexts(up)).toEqual(["Innate."]);
    expect(up.goldKeywords).toEqual(["Innate"]);

    const dex = build({ cardId: "CARD.FOOTWORK", currentUpgradeLevel: 2 });
    expect(dex.description).toBe("Gain 3 Dexterity.");
    expect(changedTexts(dex)).toEqual(["3"]);
    expect(dex.goldKeywords).toEqual(["Dexterity"]);
  });

  it("shows the catalogue text on a base card, and an energy upgrade as a changed icon count", () => {
    expect(build({ cardId: "CARD.SURGE" }).description).toBe("Gain [energy:2].");
    const up = build({ cardId: "CARD.SURGE", currentUpgradeLevel: 1 });
    expect(up.description).toBe("Gain [energy:3]. Add a Shiv.");
    expect(changedTexts(up)).toEqual(["3"]);
  });

  it("picks the choose branch of the card's type variant, and the variant as its type", () => {
    const d = build({ cardId: "CARD.SHAPESHIFT" });
    expect(d.type).toBe("skill");
    expect(d.description).toBe("Gain 4 Block.");
    expect(build({ cardId: "CARD.SHAPESHIFT", currentUpgradeLevel: 1 }).description).toBe("Gain 6 Block.");
  });

  it("takes the player's language over the catalogue, and the language's template for upgrades", () => {
    const cardDescriptions = { "CARD.FOOTWORK": { description: "Gagnez 1 Dextérité.", description_raw: "Gagnez {DexterityPower} [gold]Dextérité[/gold]." } };
    expect(build({ cardId: "CARD.FOOTWORK", cardDescriptions }).description).toBe("Gagnez 1 Dextérité.");
    const up = build({ cardId: "CARD.FOOTWORK", cardDescriptions, currentUpgradeLevel: 1 });
    expect(up.description).toBe("Gagnez 3 Dextérité.");
    expect(up.goldKeywords).toEqual(["Dextérité"]);
  });

  it("lists the keywords of a card without a text", () => {
    expect(build({ cardId: "CARD.DOUBT" }).description).toBe("Unplayable.");
  });
});

describe("buildCardData frame", () => {
  it.each([
    ["CARD.STARFALL", 0, 0, 3],
    ["CARD.STARFALL", 1, 0, 2],
    ["CARD.DOUBT", 0, -1, null],
    ["CARD.SURGE", 1, "X", null],
    ["CARD.QUICKEN", 0, 1, null],
    ["CARD.QUICKEN", 1, 0, null],
    ["CARD.UNKNOWN", 0, null, null],
  ] as const)("%s at level %s costs %s, stars %s", (cardId, level, cost, stars) => {
    const d = build({ cardId, currentUpgradeLevel: level });
    expect(d.cost).toBe(cost);
    expect(d.starCost).toBe(stars);
  });

  it("names the card and its enchantment in the player's language first and colours it by character", () => {
    const d = build({ cardId: "CARD.FOOTWORK", enchantment: { id: "ENCHANTMENT.SWIFT", amount: 2 }, gameNames: { "CARD.FOOTWORK": "Jeu de jambes" } });
    expect(d).toMatchObject({ name: "Jeu de jambes", enchantmentName: "Swift", heroColor: "#38a169", type: "power", rarity: "uncommon", fullArt: false });
    expect(build({ cardId: "CARD.DOUBT" })).toMatchObject({ name: "Doubt", heroColor: "#a0aec0", enchantmentName: null });
  });
});
