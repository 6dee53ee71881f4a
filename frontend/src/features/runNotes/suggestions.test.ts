import { describe, expect, it } from "vitest";
import type { MonsterEntry } from "../../gameData";
import { buildMentionEntries, createMentionSearch, moveHighlight, SUGGESTION_LIMIT, suggestionPosition } from "./suggestions";

const monster = (name: string, type: MonsterEntry["type"]) =>
  ({ name, type, min_hp: 1, max_hp: 1, min_hp_ascension: null, max_hp_ascension: null, moves: [] }) as MonsterEntry;

const tables = {
  beta: { cards: { "CARD.BETA_ONE": {} as never }, potions: { "POTION.NEW": {} as never } },
  cards: { "CARD.ABRASIVE": {}, "CARD.BETA_ONE": {} },
  relics: { "RELIC.AKABEKO": {} },
  potions: { "POTION.ASHWATER": {} },
  monsters: { monsters: { GREMLIN_NOB: monster("Gremlin Nob", "elite") }, encounters: {} },
};

describe("mention entries", () => {
  it("lists cards, relics, monsters, potions in that order, beta ids first and each once", () => {
    const entries = buildMentionEntries(tables);
    expect(entries.map((e) => `${e.type}:${e.id}`)).toEqual([
      "card:CARD.BETA_ONE",
      "card:CARD.ABRASIVE",
      "relic:RELIC.AKABEKO",
      "monster:MONSTER.GREMLIN_NOB",
      "potion:POTION.NEW",
      "potion:POTION.ASHWATER",
    ]);
    expect(entries.find((e) => e.type === "monster")).toMatchObject({ name: "Gremlin Nob", rarity: "elite" });
    // Nothing in the shipped catalogue knows these rarities.
    expect(entries.find((e) => e.id === "CARD.ABRASIVE")?.rarity).toBe("common");
  });

  it("answers the first entries for an empty query and fuzzy matches otherwise", () => {
    const many = Array.from({ length: 20 }, (_, i) => ({ type: "card" as const, id: `CARD.C${i}`, name: `Card ${i}`, rarity: "common" }));
    const search = createMentionSearch([...many, { type: "relic", id: "RELIC.AKABEKO", name: "Akabeko", rarity: "common" }]);
    expect(search("")).toHaveLength(SUGGESTION_LIMIT);
    expect(search("")[0]!.id).toBe("CARD.C0");
    expect(search("akabko")[0]!.id).toBe("RELIC.AKABEKO");
    expect(search("zzzzqq")).toEqual([]);
  });
});

describe("suggestion list placement", () => {
  const viewport = { width: 1000, height: 800 };
  it.each([
    ["under the text", { left: 100, top: 100, bottom: 120 }, { left: 100, top: 124 }],
    ["pulled in from the right edge", { left: 900, top: 100, bottom: 120 }, { left: 704, top: 124 }],
    ["above the text near the bottom", { left: 100, top: 700, bottom: 720 }, { left: 100, top: 440 }],
  ])("%s", (_name, rect, expected) => {
    expect(suggestionPosition(rect, viewport)).toEqual(expected);
  });

  it("never closer than 8 pixels to the left edge of a narrow window", () => {
    expect(suggestionPosition({ left: 50, top: 0, bottom: 10 }, { width: 200, height: 800 }).left).toBe(8);
  });

  it.each([
    [0, "ArrowUp", 3, 0],
    [0, "ArrowDown", 3, 1],
    [2, "ArrowDown", 3, 2],
    [0, "ArrowDown", 0, 0],
  ] as const)("highlight %i %s of %i → %i", (from, key, count, to) => {
    expect(moveHighlight(from, key, count)).toBe(to);
  });
});
