import { describe, expect, it } from "vitest";
import { compareVersions, runsAxisTick, versionSeries, versionTagsFor, type VersionWinrateRow } from "./versions";

describe("compareVersions", () => {
  it.each([
    [["v0.103.2", "v0.99.0", "v0.106.1", "0.100"], ["v0.99.0", "0.100", "v0.103.2", "v0.106.1"]],
    [["v1.10", "v1.9", "v1.9.1"], ["v1.9", "v1.9.1", "v1.10"]],
    [["beta-b", "beta-a"], ["beta-a", "beta-b"]],
  ])("orders %j oldest first", (input, sorted) => {
    expect([...input].sort(compareVersions)).toEqual(sorted);
  });
});

describe("versionTagsFor", () => {
  const versions = ["v0.99.0", "v0.103.2", "v0.106.1"];

  it.each([
    ["no tags", undefined, { "v0.106.1": "beta" }],
    ["a current older version", { "v0.103.2": "current" }, { "v0.103.2": "current", "v0.106.1": "beta" }],
    ["the newest as current", { "v0.106.1": "current" }, { "v0.106.1": "current" }],
    ["a stale beta", { "v0.99.0": "beta" }, { "v0.106.1": "beta" }],
  ] as const)("with %s", (_case, given, expected) => {
    expect(Object.fromEntries(versionTagsFor(versions, given))).toEqual(expected);
  });

  it("tags nothing without versions", () => {
    expect(versionTagsFor([], { "v1.0.0": "current" }).size).toBe(0);
  });
});

describe("versionSeries", () => {
  const rows: VersionWinrateRow[] = [
    { character: "CHARACTER.SILENT", version: "v0.103.2", winrate: 50, total: 300 },
    { character: "CHARACTER.IRONCLAD", version: "v0.103.2", winrate: 40, runs: 100 },
    { character: "CHARACTER.IRONCLAD", version: "v0.99.0", winrate: 20, total: 100 },
    { character: "CHARACTER.MODDED", version: "v0.99.0", winrate: 90, total: 1000 },
    { character: "CHARACTER.SILENT", version: "v0.99.0", winrate: null, total: 1000 },
  ];

  it("groups known characters' rows by version, oldest first, with the runs of each version", () => {
    const series = versionSeries(rows);
    expect(series.characters).toEqual(["CHARACTER.IRONCLAD", "CHARACTER.SILENT"]);
    expect(series.points).toEqual([
      { version: "v0.99.0", total: 100, rates: { "CHARACTER.IRONCLAD": 20 }, runs: { "CHARACTER.IRONCLAD": 100 } },
      {
        version: "v0.103.2",
        total: 400,
        rates: { "CHARACTER.SILENT": 50, "CHARACTER.IRONCLAD": 40 },
        runs: { "CHARACTER.SILENT": 300, "CHARACTER.IRONCLAD": 100 },
      },
    ]);
  });

  it("weights the average by runs", () => {
    // (50·300 + 40·100 + 20·100) / 500
    expect(versionSeries(rows).average).toBeCloseTo(42);
    expect(versionSeries([]).average).toBeNull();
  });

  it("merges a repeated character and version by runs", () => {
    const series = versionSeries([
      { character: "CHARACTER.DEFECT", version: "v1.0.0", winrate: 100, total: 1 },
      { character: "CHARACTER.DEFECT", version: "v1.0.0", winrate: 0, total: 3 },
    ]);
    expect(series.points[0]).toMatchObject({ total: 4, rates: { "CHARACTER.DEFECT": 25 } });
  });
});

describe("runsAxisTick", () => {
  const number = (value: number, digits = 0) => value.toFixed(digits);
  it.each([
    [0, "0"],
    [15, "15"],
    [999, "999"],
    [1000, "1.0k"],
    [12_345, "12.3k"],
  ])("labels %d runs as %s", (value, label) => {
    expect(runsAxisTick(value, number)).toBe(label);
  });
});
