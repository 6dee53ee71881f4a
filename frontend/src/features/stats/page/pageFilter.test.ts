import { describe, expect, it } from "vitest";
import type { RunSummary } from "../../runDetail";
import { defaultFilterState, type RunFilterState } from "../../runs/filters";
import { runMatchesFilter, toStatsPageFilter } from "./pageFilter";

const state = (over: Partial<RunFilterState>): RunFilterState => ({ ...defaultFilterState(), game_mode: [], ...over });

const run = (over: Partial<RunSummary>): RunSummary =>
  ({
    timestamp: 1,
    character: "CHARACTER.IRONCLAD",
    characters: [],
    player_count: 1,
    ascension: 5,
    game_mode: "standard",
    result: "win",
    build_id: "v0.100.0",
    ...over,
  }) as RunSummary;

describe("the statistics page filter", () => {
  it("sends only the set keys, in order, and never the act", () => {
    expect(toStatsPageFilter(state({}))).toBeNull();
    const f = toStatsPageFilter(
      state({ build_version: "v1", ascension: { min: 0, max: null }, player_count: "multi", game_mode: ["daily"], results: ["loss"], characters: ["C"], acts: "ACT.HIVE" }),
    );
    expect(f).toEqual({ characters: ["C"], results: ["loss"], game_mode: ["daily"], player_count: "multi", ascension_min: 0, build_versions: ["v1"] });
    expect(Object.keys(f!)).toEqual(["characters", "results", "game_mode", "player_count", "ascension_min", "build_versions"]);
  });

  it.each<[string, Partial<RunFilterState>, Partial<RunSummary>, boolean]>([
    ["no filter", {}, {}, true],
    ["other character", { characters: ["CHARACTER.SILENT"] }, {}, false],
    ["result listed", { results: ["win", "loss"] }, {}, true],
    ["mode not listed", { game_mode: ["daily"] }, {}, false],
    ["solo wants one player", { player_count: "solo" }, { player_count: 2 }, false],
    ["multi wants more", { player_count: "multi" }, { player_count: 2 }, true],
    ["multi refuses solo", { player_count: "multi" }, {}, false],
    ["below the lower end", { ascension: { min: 6, max: null } }, {}, false],
    ["on the upper end", { ascension: { min: null, max: 5 } }, {}, true],
    ["ends given as text", { ascension: { min: "3", max: "4" } }, {}, false],
    ["other version", { build_version: "v0.99.0" }, {}, false],
  ])("%s", (_name, filter, over, expected) => {
    expect(runMatchesFilter(run(over), state(filter))).toBe(expected);
  });
});
