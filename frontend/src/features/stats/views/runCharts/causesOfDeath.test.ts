import { describe, expect, it } from "vitest";
import type { KilledByRow } from "../../types";
import {
  actChoiceLabel,
  actChoices,
  buildSlices,
  communityBand,
  communityShares,
  deathEntries,
  deathTypeLabel,
  fitText,
  gatheredIds,
  LABEL_GAP,
  OTHERS_ID,
  placeLabels,
  ringGeometry,
  searchEntries,
  sliceAngles,
  textWidth,
  type DeathEntry,
} from "./causesOfDeath";

const row = (name: string, count: number, extra: Partial<KilledByRow> = {}): KilledByRow => ({
  name,
  count,
  encounter_type: "combat",
  character: "CHARACTER.IRONCLAD",
  last_act: "ACT.OVERGROWTH",
  ...extra,
});

const entries = (counts: number[]): DeathEntry[] =>
  counts.map((count, i) => ({ id: `ENCOUNTER.E${i}`, name: `E${i}`, type: "combat", count, image: null }));

const sum = (values: number[]) => values.reduce((a, b) => a + b, 0);

describe("death entries", () => {
  it("sums a killer over characters, keeps the first row's type and puts the most deaths first", () => {
    const rows = [
      row("ENCOUNTER.JAW_WORM", 2, { encounter_type: "combat" }),
      row("ENCOUNTER.LAGAVULIN", 3, { encounter_type: "elite" }),
      row("ENCOUNTER.JAW_WORM", 4, { character: "CHARACTER.SILENT", encounter_type: "boss" }),
    ];
    expect(deathEntries(rows, null, {}).map((e) => [e.id, e.name, e.type, e.count])).toEqual([
      ["ENCOUNTER.JAW_WORM", "Jaw Worm", "combat", 6],
      ["ENCOUNTER.LAGAVULIN", "Lagavulin", "elite", 3],
    ]);
  });

  it("keeps only the chosen act and prefers the localized name", () => {
    const rows = [row("ENCOUNTER.A", 1, { last_act: "ACT.HIVE" }), row("ENCOUNTER.B", 5)];
    expect(deathEntries(rows, "ACT.HIVE", { "ENCOUNTER.A": "Das A" })).toMatchObject([{ id: "ENCOUNTER.A", name: "Das A", count: 1 }]);
  });

  it("offers the known acts in id order, naming numbered ones", () => {
    const rows = [row("X", 1, { last_act: "ACT.ACT_2" }), row("X", 1, { last_act: "" }), row("X", 1, { last_act: "UNKNOWN" }), row("X", 1, { last_act: "ACT.ACT_1" })];
    expect(actChoices(rows)).toEqual(["ACT.ACT_1", "ACT.ACT_2"]);
    const numbered = (n: string) => `Act ${n}`;
    expect(actChoiceLabel("ACT.ACT_2", {}, numbered)).toBe("Act 2");
    expect(actChoiceLabel("ACT.OVERGROWTH", {}, numbered)).toBe("Overgrowth");
    expect(actChoiceLabel("ACT.OVERGROWTH", { "ACT.OVERGROWTH": "Wildwuchs" }, numbered)).toBe("Wildwuchs");
  });

  it("names a slice's type in the reader's language, never as a raw id", () => {
    const labels = { types: { boss: "Boss", elite: "Elite", normal: "Normal", event: "Event" }, unknown: "unknown" };
    const cases: [string, string][] = [
      ["boss", "Boss"],
      ["ELITE", "Elite"],
      ["monster", "Normal"],
      ["unknown", "unknown"],
      ["", "unknown"],
      ["ghost_ship", "unknown"],
    ];
    for (const [type, shown] of cases) expect(deathTypeLabel(type, labels), type).toBe(shown);
  });

  it("narrows by a fuzzy name match, best first, and keeps everything for an empty query", () => {
    const list: DeathEntry[] = ["Jaw Worm", "Lagavulin", "Gremlin Nob"].map((name, i) => ({ id: String(i), name, type: "", count: 3 - i, image: null }));
    expect(searchEntries(list, "gremln").map((e) => e.name)).toEqual(["Gremlin Nob"]);
    expect(searchEntries(list, "  ")).toEqual(list);
  });
});

describe("slices", () => {
  const community = null;

  it("draws ten named slices and one Others for twelve causes", () => {
    const { slices, hasOthers, topNames } = buildSlices(entries([12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1]), { hideOthers: false, othersName: "Others", community });
    expect(slices).toHaveLength(11);
    expect(slices[10]).toMatchObject({ id: OTHERS_ID, name: "Others", type: null, count: 3 });
    expect(hasOthers).toBe(true);
    expect(topNames).toEqual(entries(new Array(10).fill(1)).map((e) => e.id));
    expect(sum(slices.map((s) => s.percent))).toBeCloseTo(100);
  });

  it("re-bases the percentages on the ten named slices when Others is hidden", () => {
    const { slices, hasOthers } = buildSlices(entries([12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1]), { hideOthers: true, othersName: "Others", community });
    expect(slices).toHaveLength(10);
    expect(hasOthers).toBe(true);
    expect(sum(slices.map((s) => s.percent))).toBeCloseTo(100);
    expect(slices[0]!.percent).toBeCloseTo((12 / 75) * 100);
  });

  it("has no Others with ten causes or fewer", () => {
    const { slices, hasOthers } = buildSlices(entries([3, 1]), { hideOthers: false, othersName: "Others", community });
    expect(slices.map((s) => s.percent)).toEqual([75, 25]);
    expect(hasOthers).toBe(false);
  });

  it("gives named slices their community share (0 when the community never died there) and Others none", () => {
    const shares = communityShares([
      { name: "ENCOUNTER.E0", death_count: 30 },
      { killed_by: "ENCOUNTER.E1", death_count: "10" },
      { name: "ENCOUNTER.ELSEWHERE", death_count: 60 },
      { name: null, death_count: 99 },
    ]);
    expect(shares?.get("ENCOUNTER.E0")).toBe(30);
    expect(shares?.get("ENCOUNTER.E1")).toBe(10);
    const { slices } = buildSlices(entries([5, 4, 3, 3, 3, 3, 3, 3, 3, 3, 1]), { hideOthers: false, othersName: "Others", community: shares });
    expect(slices.map((s) => s.communityShare)).toEqual([30, 10, 0, 0, 0, 0, 0, 0, 0, 0, null]);
  });

  // Eleven killers, the fewest deaths last: "Others" gathers FOE_10 alone.
  const killers = Array.from({ length: 11 }, (_, i) => row(`ENCOUNTER.FOE_${i}`, 20 - i, { last_act: i % 2 ? "ACT.HIVE" : "ACT.OVERGROWTH" }));
  it.each([
    ["all acts", killers, null, "", ["ENCOUNTER.FOE_10"]],
    ["a killer first met in newer runs", [...killers, row("ENCOUNTER.NEWCOMER", 1)], null, "", ["ENCOUNTER.FOE_10", "ENCOUNTER.NEWCOMER"]],
    ["one act", [...killers, ...killers.map((r) => ({ ...r, last_act: "ACT.HIVE" }))], "ACT.HIVE", "", ["ENCOUNTER.FOE_10"]],
    ["a search that finds none", killers, null, "Lagavulin", []],
  ])("finds what Others gathers again in the rows: %s", (_, rows, act, query, gathered) => {
    expect(gatheredIds(rows, act, query, {})).toEqual(gathered);
  });

  it.each([[null], [[]], [[{ name: "X", death_count: 0 }]], [[{ name: "X" }]]])("has no community shares for %j", (rows) => {
    expect(communityShares(rows)).toBeNull();
  });
});

describe("ring geometry", () => {
  const wide = ringGeometry(560, 440, 100);

  it("keeps the designed radii on a wide card", () => {
    expect([wide.inner, wide.outer, wide.label, wide.scale]).toEqual([70, 115, 141, 1]);
  });

  // Half-width cards of a two-column page from 1280 to 1480 pixels, and a one-column one.
  it.each([454, 520, 558, 680])("shrinks the ring at %i pixels so 100 pixels of label text fit beside it", (width) => {
    const g = ringGeometry(width, 440, 100);
    expect(g.textRoom).toBeGreaterThanOrEqual(100 - 1e-9);
    expect(g.cx + g.label + g.textRoom).toBeLessThanOrEqual(width);
    expect(g.outer / g.inner).toBeCloseTo(115 / 70);
  });

  it("mirrors the chart's clockwise slices from twelve o'clock with 2-degree gaps", () => {
    const angles = sliceAngles([1, 1, 2]);
    expect(angles[0]!.startAngle).toBe(90);
    const spans = angles.map((a) => a.startAngle - a.endAngle);
    expect(sum(spans) + 3 * 2).toBeCloseTo(360);
    expect(spans[2]).toBeCloseTo(2 * spans[0]!);
    expect(angles[1]!.startAngle).toBeCloseTo(angles[0]!.endAngle - 2);
    expect(sliceAngles([5])).toEqual([{ startAngle: 90, endAngle: -270, midAngle: -90 }]);
    expect(sliceAngles([])).toEqual([]);
  });

  it.each([
    // personal %, community %, band
    [20, 20, null],
    [20, 10, { from: 92.5, to: 115, behind: false }],
    [20, 0, { from: 74, to: 115, behind: false }],
    [10, 20, { from: 115, to: 133, behind: true }],
    [1, 50, { from: 115, to: 133, behind: true }],
    [20, null, null],
  ])("puts the band of a personal share %d against a community share %s at %j", (personal, community, band) => {
    expect(communityBand(personal, community, wide)).toEqual(band);
  });

  it("spreads crowded labels to stay apart, inside the card and clear of the ring", () => {
    const g = ringGeometry(560, 440, 100);
    const angles = sliceAngles([40, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1]);
    const labels = placeLabels(angles, g);
    for (const side of ["left", "right"] as const) {
      const ys = labels.filter((l) => l.side === side).map((l) => l.y).sort((a, b) => a - b);
      ys.slice(1).forEach((y, i) => expect(y - ys[i]!).toBeGreaterThanOrEqual(LABEL_GAP - 1e-9));
      for (const y of ys) expect(y).toBeGreaterThanOrEqual(0), expect(y).toBeLessThanOrEqual(g.height);
    }
    for (const l of labels) {
      expect(Math.hypot(l.x - g.cx, l.y - g.cy)).toBeGreaterThanOrEqual(g.labelMin - 1e-9);
      expect(l.side === "right" ? l.x > g.cx : l.x < g.cx).toBe(true);
    }
  });

  it("cuts a name to its room with an ellipsis", () => {
    expect(fitText("Jaw Worm", 500, 11)).toBe("Jaw Worm");
    const cut = fitText("The Very Long Encounter Name", 60, 11);
    expect(cut.endsWith("…")).toBe(true);
    expect(textWidth(cut, 11)).toBeLessThanOrEqual(60);
  });
});
