import { describe, expect, it } from "vitest";
import type { DeathHpRow, GoldByActRow, HpByActRow, RunDurationRow } from "../../types";
import { rangeLabel } from "./buckets";
import { deathHpDistribution } from "./deathHp";
import { clampWindow, deckAverages, deckSizeDistribution, defaultZoom, type DeckSizeInput } from "./deckSize";
import { goldByAct } from "./goldByAct";
import { hpByActPoints } from "./hpByAct";
import { averageMinutes, durationDistribution } from "./runDuration";

describe("HP at death", () => {
  const rows: DeathHpRow[] = [
    { final_max_hp: 72, result: "loss" },
    { final_max_hp: 79, result: "abandon" },
    { final_max_hp: 80, result: "loss" },
    { final_max_hp: 95, result: "win" },
  ];

  it("buckets by ten, counting every result but a loss as an abandon", () => {
    const { buckets, hasCommunity } = deathHpDistribution(rows, null, 10);
    expect(hasCommunity).toBe(false);
    expect(buckets.map((b) => [rangeLabel(b.start, b.end), b.losses, b.abandons])).toEqual([
      ["70-79", 1, 1],
      ["80-89", 1, 0],
      ["90-99", 0, 1],
    ]);
    expect(buckets.map((b) => b.average)).toEqual([1.5, 4 / 3, 1]);
  });

  it("labels one-HP buckets by the value alone", () => {
    expect(deathHpDistribution(rows, null, 1).buckets.map((b) => rangeLabel(b.start, b.end))).toEqual(["72", "79", "80", "95"]);
  });

  it("adds the community's buckets rescaled to the player's runs and smooths only where it has values", () => {
    const community = [
      { final_max_hp: 75, run_count: 30 },
      { final_max_hp: "112", run_count: 10 },
      { final_max_hp: 81 },
      { final_max_hp: null, run_count: 99 },
    ];
    // 4 personal runs against 41 community runs.
    const { buckets, hasCommunity } = deathHpDistribution(rows, community, 10);
    expect(hasCommunity).toBe(true);
    expect(buckets.map((b) => b.start)).toEqual([70, 80, 90, 110]);
    expect(buckets.map((b) => b.community)).toEqual([(30 * 4) / 41, (1 * 4) / 41, null, (10 * 4) / 41]);
    expect(buckets[2]!.communitySmooth).toBeNull();
    expect(buckets[3]!.communitySmooth).toBeCloseTo((10 * 4) / 41);
  });
});

describe("run durations", () => {
  const rows: RunDurationRow[] = [
    { run_time_ms: 3600, result: "win" },
    { run_time_ms: 3599, result: "loss" },
    { run_time_ms: 2000, result: "loss" },
    { run_time_ms: 900, result: "abandon" },
  ];

  it("puts a run of 3,600 seconds in the 60-65 bucket at five minutes", () => {
    const { buckets } = durationDistribution(rows, null, 5);
    expect(buckets.map((b) => [rangeLabel(b.start, b.end), b.wins, b.losses, b.abandons])).toEqual([
      ["15-20", 0, 0, 1],
      ["30-35", 0, 1, 0],
      ["55-60", 0, 1, 0],
      ["60-65", 1, 0, 0],
    ]);
  });

  it("reads community minutes, else seconds, rescaled to the player's runs", () => {
    const community = [{ run_time_minutes: 61, run_count: 6 }, { run_time: 3610 }, { run_time_minutes: "bad", run_count: 5 }];
    const { buckets, hasCommunity } = durationDistribution(rows, community, 1);
    expect(hasCommunity).toBe(true);
    const byStart = new Map(buckets.map((b) => [b.start, b.community]));
    expect(byStart.get(60)).toBeCloseTo((1 * 4) / 7);
    expect(byStart.get(61)).toBeCloseTo((6 * 4) / 7);
    expect(byStart.get(15)).toBe(0);
  });

  it.each([
    ["win", 60],
    ["loss", Math.round((3599 + 2000) / 2 / 60)],
  ] as const)("averages the %s runs in whole minutes", (result, minutes) => {
    expect(averageMinutes(rows, result)).toBe(minutes);
  });

  it("has no average without runs of that result", () => {
    expect(averageMinutes([{ run_time_ms: 100, result: "abandon" }], "win")).toBeNull();
  });
});

describe("HP by act", () => {
  const rows: HpByActRow[] = [
    { act_index: 1, result: "loss", avg_hp: 30, run_count: 4 },
    { act_index: 0, result: "win", avg_hp: 61.25, run_count: 3 },
    { act_index: 0, result: "abandon", avg_hp: 10, run_count: 9 },
    { act_index: 2, result: "abandon", avg_hp: 12, run_count: 2 },
  ];

  it("draws wins and losses per act and nothing for abandoned runs", () => {
    expect(hpByActPoints(rows, null)).toEqual([
      { actIndex: 0, win: 61.25, loss: null, winRuns: 3, lossRuns: 0, communityWin: null, communityLoss: null },
      { actIndex: 1, win: null, loss: 30, winRuns: 0, lossRuns: 4, communityWin: null, communityLoss: null },
    ]);
  });

  it("weights the community's HP by its runs", () => {
    const community = [
      { act_index: 1, result: "loss", avg_hp: 20, run_count: 1 },
      { act_index: "1", result: "loss", avg_hp: 40, run_count: 3 },
      { act_index: 1, result: "abandon", avg_hp: 0, run_count: 100 },
      { act_index: 0, result: "win", avg_hp: 50 },
    ];
    const [act1, act2] = hpByActPoints(rows, community);
    expect(act1!.communityWin).toBe(50);
    expect(act2!.communityLoss).toBe(35);
  });
});

describe("gold by act", () => {
  const row = (act_index: number, result: string, gained: number, spent: number): GoldByActRow => ({
    act_index,
    result,
    avg_gained: gained,
    avg_spent: spent,
    avg_lost: 1,
    avg_stolen: null,
  });
  const rows = [row(0, "loss", 20, 10), row(0, "win", 30, 16), row(1, "win", 40, 0)];

  it.each([
    ["all", [{ gained: 25, stolen: 0, spent: -13, lost: -1 }, { gained: 40, stolen: 0, spent: -0, lost: -1 }]],
    ["win", [{ gained: 30, stolen: 0, spent: -16, lost: -1 }, { gained: 40, stolen: 0, spent: -0, lost: -1 }]],
    ["loss", [{ gained: 20, stolen: 0, spent: -10, lost: -1 }]],
  ] as const)("shows %s as the mean of the act's rows, spending below zero", (result, flows) => {
    expect(goldByAct(rows, null, result).map((a) => a.flows)).toEqual(flows);
  });

  it("weights the community by its runs within the chosen result", () => {
    const community = [
      { act_index: 0, result: "win", avg_gained: 10, avg_spent: 4, avg_lost: 0, avg_stolen: 2, run_count: 1 },
      { act_index: 0, result: "loss", avg_gained: 30, avg_spent: 8, avg_lost: 4, avg_stolen: 0, run_count: 3 },
    ];
    const [act0, act1] = goldByAct(rows, community, "all");
    expect(act0!.community).toEqual({ gained: 25, stolen: 0.5, spent: -7, lost: -3 });
    expect(act1!.community).toBeNull();
    expect(goldByAct(rows, community, "win")[0]!.community).toEqual({ gained: 10, stolen: 2, spent: -4, lost: -0 });
  });
});

describe("deck sizes", () => {
  const runs = (sizes: Record<number, number>, result = "loss"): DeckSizeInput[] =>
    Object.entries(sizes).flatMap(([size, n]) => Array.from({ length: n }, () => ({ size: Number(size), result })));

  it("leaves abandoned runs out, fills the gaps and reads community-shaped rows too", () => {
    const rows: DeckSizeInput[] = [
      { size: 20, result: "win" },
      { size: 23, result: "loss" },
      { size: 21, result: "abandon" },
      { deck_size: "22", result: "win", run_count: 2 },
    ];
    const { buckets } = deckSizeDistribution(rows, null);
    expect(buckets.map((b) => [b.size, b.wins, b.losses])).toEqual([
      [20, 1, 0],
      [21, 0, 0],
      [22, 2, 0],
      [23, 0, 1],
    ]);
    expect(deckAverages(rows)).toEqual({ win: (20 + 22 * 2) / 3, loss: 23 });
    expect(deckAverages([{ size: 9, result: "abandon" }])).toEqual({ win: null, loss: null });
  });

  it("widens the buckets to the community's sizes, rescaled to the player's runs", () => {
    const community = [
      { deck_size: 25, result: "win", run_count: 8 },
      { deck_size: 18, result: "loss", run_count: 2 },
      { deck_size: 30, result: "abandon", run_count: 90 },
    ];
    const { buckets, hasCommunity } = deckSizeDistribution(runs({ 20: 5 }), community);
    expect(hasCommunity).toBe(true);
    expect(buckets[0]!.size).toBe(18);
    expect(buckets[buckets.length - 1]!.size).toBe(25);
    expect(buckets.find((b) => b.size === 25)!.community).toBe(4);
    expect(buckets.find((b) => b.size === 19)!.community).toBe(0);
  });

  const zoomOf = (rows: DeckSizeInput[], community: Parameters<typeof deckSizeDistribution>[1] = null) => {
    const { buckets } = deckSizeDistribution(rows, community);
    const zoom = defaultZoom(rows, buckets);
    return zoom && { from: buckets[zoom.startIndex]!.size, to: buckets[zoom.endIndex]!.size };
  };

  it.each([
    ["fewer than 5 distinct sizes", runs({ 20: 10, 21: 10, 22: 10, 90: 1 }), null],
    ["fewer than 10 runs", runs({ 20: 1, 21: 1, 22: 1, 23: 1, 90: 1 }), null],
    ["no far outliers", runs({ 20: 3, 22: 3, 24: 3, 26: 3, 30: 1 }), null],
    ["one far outlier", runs({ 20: 3, 21: 3, 22: 3, 23: 3, 60: 1 }), { from: 20, to: 23 }],
  ])("zooms for %s to %j", (_case, rows, zoom) => {
    expect(zoomOf(rows)).toEqual(zoom);
  });

  it("zooms past a long community tail to a few sizes beyond the player's largest deck", () => {
    const rows = runs({ 20: 3, 21: 3, 22: 3, 23: 3, 24: 3 });
    expect(zoomOf(rows, [{ deck_size: 70, result: "win", run_count: 5 }])).toEqual({ from: 20, to: 27 });
    expect(zoomOf(rows, [{ deck_size: 40, result: "win", run_count: 5 }])).toBeNull();
    expect(zoomOf(runs({ 20: 10, 21: 10 }), [{ deck_size: 70, result: "win" }])).toBeNull();
  });

  it.each([
    [{ startIndex: 2, endIndex: 5 }, 10, { startIndex: 2, endIndex: 5 }],
    [{ startIndex: -3, endIndex: 50 }, 10, { startIndex: 0, endIndex: 9 }],
    [{ startIndex: 8, endIndex: 3 }, 10, { startIndex: 8, endIndex: 8 }],
    [null, 10, null],
    [{ startIndex: 0, endIndex: 1 }, 0, null],
  ])("fits a stored window %j to %i buckets as %j", (window, count, fitted) => {
    expect(clampWindow(window, count)).toEqual(fitted);
  });
});
