import { describe, expect, it } from "vitest";
import type { RelicRarity } from "../../../../gameData";
import type { RelicStatRow } from "../../types";
import type { RelicCatalogue } from "./relicRows";
import { buildTierList, tierBarLengths, tierChartHeight, tierColor } from "./tierList";

const CATALOGUE: Record<string, { rarity: RelicRarity; pool: string }> = {
  "RELIC.BURNING_BLOOD": { rarity: "starter", pool: "ironclad" },
  "RELIC.ANCHOR": { rarity: "common", pool: "shared" },
  "RELIC.KUNAI": { rarity: "uncommon", pool: "shared" },
  "RELIC.GIRYA": { rarity: "rare", pool: "shared" },
  "RELIC.MARK_OF_PAIN": { rarity: "rare", pool: "ironclad" },
  "RELIC.ASTROLABE": { rarity: "ancient", pool: "shared" },
};
const RELICS: RelicCatalogue = { rarityOf: (id) => CATALOGUE[id]?.rarity ?? null, poolOf: (id) => CATALOGUE[id]?.pool ?? null };

const community = (relic_id: string, runs_with: number, wins_with: number) => ({ relic_id, runs_with, wins_with, losses_with: runs_with - wins_with });
const mine = (relic_id: string, runs_with: number, wins_with: number): RelicStatRow => ({
  relic_id,
  character: "CHARACTER.IRONCLAD",
  count: runs_with,
  runs_with,
  wins_with,
  losses_with: runs_with - wins_with,
});

const NONE = new Set<string>();

describe("tier list", () => {
  it("never ranks starter relics, even with nothing hidden", () => {
    const list = buildTierList([community("RELIC.BURNING_BLOOD", 500, 400), community("RELIC.ANCHOR", 50, 20)], [], NONE, RELICS);
    expect(list.map((e) => e.relicId)).toEqual(["RELIC.ANCHOR"]);
  });

  it("sums community rows, drops relics under 10 runs and ranks by win rate", () => {
    const rows = [
      community("RELIC.ANCHOR", 6, 3),
      community("RELIC.ANCHOR", 6, 3),
      community("RELIC.KUNAI", 9, 9),
      community("RELIC.GIRYA", 10, 8),
    ];
    expect(buildTierList(rows, [], NONE, RELICS).map((e) => [e.relicId, e.communityRuns, e.communityWinrate])).toEqual([
      ["RELIC.GIRYA", 10, 80],
      ["RELIC.ANCHOR", 12, 50],
    ]);
  });

  it("drops hidden rarities before taking the first ten", () => {
    const rows = Array.from({ length: 12 }, (_, i) => community(`RELIC.UNLISTED_${i}`, 20, 19 - i)).concat(community("RELIC.GIRYA", 20, 20));
    const all = buildTierList(rows, [], NONE, RELICS);
    expect(all).toHaveLength(10);
    expect(all[0]!.relicId).toBe("RELIC.GIRYA");
    const withoutRare = buildTierList(rows, [], new Set(["rare"]), RELICS);
    expect(withoutRare.map((e) => e.relicId)).not.toContain("RELIC.GIRYA");
    expect(withoutRare).toHaveLength(10);
  });

  it("shows a personal win rate from 3 own runs on", () => {
    const rows = [community("RELIC.ANCHOR", 100, 50), community("RELIC.KUNAI", 100, 40)];
    const list = buildTierList(rows, [mine("RELIC.ANCHOR", 2, 2), mine("RELIC.KUNAI", 4, 3)], NONE, RELICS);
    expect(list.map((e) => e.personalWinrate)).toEqual([null, 75]);
    expect(tierChartHeight(list)).toBe(200);
    expect(tierChartHeight(list.slice(0, 1))).toBe(34);
  });

  it.each([
    ["a character's own relic by its character", "rare", "CHARACTER.IRONCLAD", "#e53e3e"],
    ["a shared rare relic by rarity", "rare", null, "#eab308"],
    ["an ancient relic", "ancient", null, "#c084fc"],
    ["a relic the catalogue lacks", "none", null, "#6b7280"],
  ] as const)("colours %s", (_, rarity, character, color) => {
    expect(tierColor(rarity, character)).toBe(color);
  });

  it("takes the pool's character from the catalogue", () => {
    const [entry] = buildTierList([community("RELIC.MARK_OF_PAIN", 30, 15)], [], NONE, RELICS);
    expect(entry).toMatchObject({ character: "CHARACTER.IRONCLAD", color: "#e53e3e" });
  });

  it("draws the outline at the personal rate, even when the community rate is 0", () => {
    expect(tierBarLengths({ communityWinrate: 40, personalWinrate: 60 })).toEqual({ solid: 40, outline: 60 });
    expect(tierBarLengths({ communityWinrate: 0, personalWinrate: 30 })).toEqual({ solid: 0, outline: 30 });
    expect(tierBarLengths({ communityWinrate: 55, personalWinrate: null })).toEqual({ solid: 55, outline: null });
  });
});
