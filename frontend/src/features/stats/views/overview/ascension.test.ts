import { describe, expect, it } from "vitest";
import {
  communityAscensionRates,
  communityInSpan,
  mergedAscension,
  sparkLabelLevels,
  sparkPointColor,
  sparkX,
  sparkY,
  splitAscension,
  type CharacterAscensionRow,
} from "./ascension";

const IRONCLAD = "CHARACTER.IRONCLAD";
const SILENT = "CHARACTER.SILENT";
const DEFECT = "CHARACTER.DEFECT";

const cell = (character: string, ascension: number, winrate: number | null, total = 4): CharacterAscensionRow => ({
  character,
  ascension,
  winrate,
  total,
});

describe("communityAscensionRates", () => {
  it("sums wins and runs per level and leaves out levels without runs", () => {
    const rates = communityAscensionRates([
      { character: IRONCLAD, ascension: 0, wins: 1, total_runs: 4 },
      { character: SILENT, ascension: 0, wins: 3, total: 4 }, // "total" when there is no "total_runs"
      { character: SILENT, ascension: "5", wins: 2, total_runs: 8 },
      { character: SILENT, ascension: 7, wins: 0, total_runs: 0 },
      { character: SILENT, ascension: null, wins: 9, total_runs: 9 }, // no level: not A0
      { character: SILENT, ascension: " ", wins: 9, total_runs: 9 }, // blank text is no level either
      { character: SILENT, ascension: 1.5, wins: 9, total_runs: 9 },
    ]);
    expect(Object.fromEntries(rates)).toEqual({ 0: 50, 5: 25 });
  });
});

describe("mergedAscension", () => {
  it("gives one position per level and leaves a gap a character's line is drawn across", () => {
    const merged = mergedAscension(
      [0, 5, 10].map((ascension) => ({ ascension, total: 3, winrate: 50 })),
      [cell(SILENT, 0, 60), cell(IRONCLAD, 0, 40), cell(IRONCLAD, 5, 20, 2), cell(SILENT, 10, 10)],
      new Map([[5, 33]]),
    );
    expect(merged.characters).toEqual([IRONCLAD, SILENT]);
    expect(merged.points.map((p) => p.level)).toEqual([0, 5, 10]);
    expect(merged.points.map((p) => p.rates[SILENT])).toEqual([60, undefined, 10]);
    expect(merged.points[1]).toMatchObject({ rates: { [IRONCLAD]: 20 }, runs: { [IRONCLAD]: 2 }, community: 33 });
    expect(merged.points[0]!.community).toBeNull();
  });

  it("sorts levels that arrive out of order and drops duplicates", () => {
    const merged = mergedAscension([{ ascension: 10 }, { ascension: 0 }, { ascension: 10 }], [], new Map());
    expect(merged.points.map((p) => p.level)).toEqual([0, 10]);
  });
});

describe("splitAscension", () => {
  it("orders by the rate at each character's highest level, the higher climb first on a tie", () => {
    const rows = splitAscension([
      cell(IRONCLAD, 0, 90),
      cell(IRONCLAD, 3, 40), // top A3 at 40 %
      cell(SILENT, 0, 10),
      cell(SILENT, 8, 40), // top A8 at 40 %: ahead of Ironclad
      cell(DEFECT, 2, 70), // top A2 at 70 %: first
      cell(DEFECT, 4, null), // no rate: not a point
    ]);
    expect(rows.map((r) => [r.character, r.maxLevel, r.topRate])).toEqual([
      [DEFECT, 2, 70],
      [SILENT, 8, 40],
      [IRONCLAD, 3, 40],
    ]);
    expect(rows[1]!.points.map((p) => p.level)).toEqual([0, 8]);
  });
});

describe("sparkline geometry", () => {
  it.each([
    [50, "#34d399"],
    [49.9, "#fb923c"],
    [0.1, "#fb923c"],
    [0, "#f87171"],
  ])("colours a %s %% point %s", (rate, color) => {
    expect(sparkPointColor(rate)).toBe(color);
  });

  it("spans 0 to the top level and keeps rates inside the padded height", () => {
    expect([sparkX(0, 10), sparkX(5, 10), sparkX(10, 10), sparkX(0, 0)]).toEqual([0, 50, 100, 50]);
    expect([sparkY(100, 44, 6), sparkY(0, 44, 6), sparkY(50, 44, 6), sparkY(140, 44, 6)]).toEqual([6, 38, 22, 6]);
  });

  it.each([
    [0, [0]],
    [3, [0, 1, 2, 3]],
    [10, [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10]],
    [11, [0, 2, 4, 6, 8, 11]],
    [15, [0, 2, 4, 6, 8, 10, 12, 15]],
    [20, [0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20]],
  ])("names the levels under a sparkline up to A%i", (maxLevel, levels) => {
    expect(sparkLabelLevels(maxLevel)).toEqual(levels);
  });

  it("keeps the community rates within a character's span, in level order", () => {
    const community = new Map([
      [12, 5],
      [3, 30],
      [0, 60],
    ]);
    expect(communityInSpan(community, 10)).toEqual([
      { level: 0, rate: 60 },
      { level: 3, rate: 30 },
    ]);
  });
});
