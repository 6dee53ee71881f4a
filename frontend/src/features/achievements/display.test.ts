import { describe, expect, it } from "vitest";
import { barWidth, communityRate, progressPercent, readTitleGlobalStats } from "./display";

describe("readTitleGlobalStats", () => {
  it.each([
    ["a row", { total_players: 40, rookie: 30, midas: "3" }],
    ["a list holding the row", [{ total_players: 40, rookie: 30, midas: "3" }, { total_players: 1 }]],
  ])("reads %s", (_name, answer) => {
    expect(readTitleGlobalStats(answer)).toEqual({ total_players: 40, holders: { rookie: 30, midas: 3 } });
  });

  it.each([null, [], "oops", 7])("reads %j as no data", (answer) => {
    expect(readTitleGlobalStats(answer)).toBeNull();
  });

  it("counts a missing or broken number as 0", () => {
    expect(readTitleGlobalStats({ rookie: null, midas: "many", phoenix: -2 })).toEqual({
      total_players: 0,
      holders: { rookie: 0, midas: 0, phoenix: 0 },
    });
  });
});

describe("communityRate", () => {
  const stats = { total_players: 3, holders: { rookie: 1, midas: 3 } };
  it.each([
    ["rounded to one decimal", stats, "rookie", 33.3],
    ["everyone", stats, "midas", 100],
    ["a title nobody holds", stats, "phoenix", 0],
    ["no players", { total_players: 0, holders: { rookie: 5 } }, "rookie", 0],
    ["no data", null, "rookie", 0],
  ] as const)("%s", (_name, given, id, rate) => {
    expect(communityRate(given, id)).toBe(rate);
  });
});

describe("progressPercent and barWidth", () => {
  it.each([
    ["counted, part way", { current: 9, target: 10 }, false, 90],
    ["counted, rounded", { current: 1, target: 3 }, false, 33],
    ["counted, reached", { current: 10, target: 10 }, true, 100],
    ["a feat earned", undefined, true, 100],
    ["a feat not earned", undefined, false, null],
  ] as const)("%s", (_name, progress, earned, percent) => {
    expect(progressPercent(progress, earned)).toBe(percent);
  });

  it("keeps a bar visible and within its track", () => {
    expect([0, 0.4, 45, 130].map(barWidth)).toEqual(["1%", "1%", "45%", "100%"]);
  });
});
