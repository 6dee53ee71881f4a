import { describe, expect, it } from "vitest";
import { asAscension, asGameMode, defaultFilterState, hasActiveFilters, toStatsFilter, type RunFilterState } from "./runFilters";

const state = (over: Partial<RunFilterState>): RunFilterState => ({ ...defaultFilterState(), ...over });

describe("the run history's backend filter", () => {
  it.each<[string, Partial<RunFilterState>, unknown]>([
    ["first start: only the standard game mode", {}, { game_mode: ["standard"] }],
    ["all game modes and nothing else: no filter", { game_mode: [] }, null],
    [
      "every field set",
      {
        characters: ["CHARACTER.SILENT"],
        results: ["win", "abandon"],
        game_mode: ["daily"],
        ascension: { min: "3", max: 7 },
        acts: "ACT.ACT_II",
        mode: "multi",
        build_version: "v0.9.3",
        player_count: "solo",
      },
      {
        characters: ["CHARACTER.SILENT"],
        results: ["win", "abandon"],
        ascension_min: 3,
        ascension_max: 7,
        last_act: "ACT.ACT_II",
        game_mode: ["daily"],
        player_count: "multi",
        build_versions: ["v0.9.3"],
      },
    ],
    ["an open lower end sends only the upper one", { game_mode: [], ascension: { min: null, max: "10" } }, { ascension_max: 10 }],
    ["ascension zero is a real bound", { game_mode: [], ascension: { min: 0, max: 0 } }, { ascension_min: 0, ascension_max: 0 }],
  ])("%s", (_name, over, expected) => {
    expect(toStatsFilter(state(over))).toEqual(expected);
  });
});

describe("active filters", () => {
  it.each<[string, Partial<RunFilterState>, boolean]>([
    ["defaults", {}, false],
    ["all game modes", { game_mode: [] }, false],
    ["daily only", { game_mode: ["daily"] }, true],
    ["standard and daily", { game_mode: ["standard", "daily"] }, true],
    ["a character", { characters: ["CHARACTER.DEFECT"] }, true],
    ["a result", { results: ["loss"] }, true],
    ["an ascension range", { ascension: { min: 1, max: null } }, true],
    ["a stored act", { acts: "ACT.ACT_I" }, true],
    ["a player count", { player_count: "solo" }, true],
    ["a mode", { mode: "solo" }, true],
    ["a version", { build_version: "0.9" }, true],
  ])("%s → %s", (_name, over, expected) => {
    expect(hasActiveFilters(state(over))).toBe(expected);
  });
});

describe("stored values of the wrong shape", () => {
  it.each<[unknown, string[]]>([
    [["daily", 3, "custom"], ["daily", "custom"]],
    ["daily", ["daily"]],
    [7, ["7"]],
    [true, ["true"]],
    [null, []],
    [false, []],
    [0, []],
    ["", []],
  ])("game mode %j reads as %j", (stored, expected) => {
    expect(asGameMode(stored)).toEqual(expected);
  });

  it.each<[unknown, unknown]>([
    [{ min: 2, max: "9" }, { min: 2, max: "9" }],
    [{ max: 4 }, { min: null, max: 4 }],
    [{ min: "abc", max: 4 }, { min: null, max: 4 }],
    [{ min: null, max: null }, null],
    [{ low: 1, high: 2 }, null],
    [[1, 2], null],
    ["5", null],
    [5, null],
  ])("ascension %j reads as %j", (stored, expected) => {
    expect(asAscension(stored)).toEqual(expected);
  });
});
