import { describe, expect, it } from "vitest";
import { applyAscensionRange, applyModeFilters, keepKnownCharacterRows, toRpcParams, type CommunityFilter, type FilterableQuery } from "./filters";

describe("toRpcParams", () => {
  it.each<[string, CommunityFilter, object]>([
    ["no filter", {}, {}],
    [
      "every field",
      { game_mode: "daily", player_count: "multi", character: "CHARACTER.SILENT", ascension: { min: 3, max: 12 }, build_version: "v0.98.1" },
      { p_game_mode: "daily", p_player_count_mode: "multi", p_character: "CHARACTER.SILENT", p_ascension_min: 3, p_ascension_max: 12, p_build_id: "v0.98.1" },
    ],
    ["a bound of 0, which is a bound", { ascension: { min: 0 } }, { p_ascension_min: 0 }],
    ["bounds kept as decimal texts, sent as numbers", { ascension: { min: "4", max: "10" } }, { p_ascension_min: 4, p_ascension_max: 10 }],
    ["empty and null fields", { game_mode: "", player_count: null, character: "", ascension: { min: "", max: null }, build_version: "" }, {}],
    ["the days, which only the daily table takes", { from: "2026-01-01", to: "2026-01-31" }, {}],
  ])("%s", (_name, filter, params) => {
    expect(toRpcParams(filter)).toEqual(params);
  });
});

/** Records the conditions a table read would carry. */
class RecordingQuery implements FilterableQuery {
  calls: string[] = [];
  private add(op: string, column: string, value: unknown) {
    this.calls.push(`${column}=${op}.${String(value)}`);
    return this;
  }
  eq = (c: string, v: unknown) => this.add("eq", c, v);
  gt = (c: string, v: unknown) => this.add("gt", c, v);
  gte = (c: string, v: unknown) => this.add("gte", c, v);
  lte = (c: string, v: unknown) => this.add("lte", c, v);
}

describe("table filters", () => {
  it.each<[string, CommunityFilter, string[]]>([
    ["nothing for an empty filter", {}, []],
    ["the game mode", { game_mode: "standard" }, ["game_mode=eq.standard"]],
    ["one player for solo", { player_count: "solo" }, ["player_count=eq.1"]],
    ["more than one for multi", { player_count: "multi" }, ["player_count=gt.1"]],
    ["each ascension bound set, 0 included", { ascension: { min: 0, max: "7" } }, ["ascension=gte.0", "ascension=lte.7"]],
    ["only the upper bound", { ascension: { min: null, max: 20 } }, ["ascension=lte.20"]],
  ])("narrow by %s", (_name, filter, calls) => {
    const q = new RecordingQuery();
    applyModeFilters(applyAscensionRange(q, filter), filter);
    expect(q.calls).toEqual(calls);
  });

  it("keeps rows of the game's own characters, a multiplayer row only when every character is known", () => {
    const rows = [
      { id: 1, character: "CHARACTER.IRONCLAD" },
      { id: 2, character: "MOD.WATCHER" },
      { id: 3, character: "MOD.WATCHER", characters: ["CHARACTER.SILENT", "CHARACTER.DEFECT"] },
      { id: 4, character: "CHARACTER.IRONCLAD", characters: ["CHARACTER.IRONCLAD", "MOD.WATCHER"] },
      { id: 5, character: null },
    ];
    expect(keepKnownCharacterRows(rows).map((r) => r.id)).toEqual([1, 3]);
  });
});
