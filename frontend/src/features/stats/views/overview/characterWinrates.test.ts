import { describe, expect, it } from "vitest";
import type { CharacterStatRow } from "../../types";
import { characterBars, characterChartHeight, communityCharacterRates, deltaColor } from "./characterWinrates";

const stat = (character: string, winrate: number | null): CharacterStatRow => ({ character, winrate, total: 10, wins: 5, losses: 4, abandons: 1 });

describe("communityCharacterRates", () => {
  it("sums per known character and averages over all their runs", () => {
    const community = communityCharacterRates([
      { character: "CHARACTER.IRONCLAD", ascension: 0, wins: 10, total_runs: 40 },
      { character: "CHARACTER.IRONCLAD", ascension: 1, wins: 10, total: 10 },
      { character: "CHARACTER.SILENT", wins: "30", total_runs: "50" },
      { character: "CHARACTER.MODDED", wins: 100, total_runs: 100 },
      { character: "CHARACTER.DEFECT", wins: 0, total_runs: 0 },
    ]);
    expect(Object.fromEntries(community.byCharacter)).toEqual({ "CHARACTER.IRONCLAD": 40, "CHARACTER.SILENT": 60 });
    expect(community.average).toBe(50);
  });

  it("has no average without runs", () => {
    expect(communityCharacterRates(null)).toEqual({ byCharacter: new Map(), average: null });
  });
});

describe("characterBars", () => {
  it("draws known characters only, in the given order, with names and deltas", () => {
    const community = communityCharacterRates([{ character: "CHARACTER.SILENT", wins: 1, total_runs: 4 }]);
    const bars = characterBars(
      [stat("CHARACTER.SILENT", 30), stat("CHARACTER.WATCHER", 80), stat("CHARACTER.IRONCLAD", null)],
      community,
      { "CHARACTER.SILENT": "Die Stille" },
    );
    expect(bars.map((b) => [b.row.character, b.name, b.rate, b.community, b.delta])).toEqual([
      ["CHARACTER.SILENT", "Die Stille", 30, 25, 5],
      ["CHARACTER.IRONCLAD", "Ironclad", null, null, null],
    ]);
    expect(bars[0]!.color).toBe("#38a169");
  });

  it.each([
    [1, true, 200],
    [5, true, 340],
    [1, false, 62],
    [5, false, 230],
  ])("sizes %i rows (community %s) to %i px", (rows, community, height) => {
    expect(characterChartHeight(rows, community)).toBe(height);
  });
});

describe("deltaColor", () => {
  it.each([
    [3.2, "#34d399"],
    [0, "#34d399"],
    [-0.04, "#34d399"], // shown as 0.0 %
    [-0.05, "#f87171"], // shown as -0.1 %
    [-12, "#f87171"],
  ])("colours %s", (delta, color) => {
    expect(deltaColor(delta)).toBe(color);
  });
});
