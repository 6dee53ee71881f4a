import { describe, expect, it } from "vitest";
import type { StandInProcedure } from "../../../../../test-support/serviceStandIn.mjs";
import { IRONCLAD, MODDED, SILENT, rpcArgs, rpcRequests, useCommunityStandIn } from "../communityTestSupport";
import type { CommunityFilter } from "../filters";
import {
  fetchCardPickRates,
  fetchCardVictoryCorrelation,
  fetchCommunityAncientStats,
  fetchCommunityDamageTaken,
  fetchCommunityDeathStats,
  fetchCommunityDeckSizes,
  fetchPotionStats,
  fetchRelicStats,
} from "./procedureReads";
import type { Read } from "../read";
import { fetchCommunityStreaks } from "./streaks";

const stand = useCommunityStandIn();

const FULL: CommunityFilter = {
  game_mode: "standard",
  player_count: "solo",
  character: SILENT,
  ascension: { min: "0", max: "10" },
  build_version: "v0.98.1",
};
const FULL_ARGS = {
  p_game_mode: "standard",
  p_player_count_mode: "solo",
  p_character: SILENT,
  p_ascension_min: 0,
  p_ascension_max: 10,
  p_build_id: "v0.98.1",
};
const { p_character: _c, ...MODE_ARGS } = FULL_ARGS;

describe("the paged procedure reads", () => {
  it.each<[string, StandInProcedure, () => Promise<Read<unknown[]>>]>([
    ["death stats", "get_community_death_stats", () => fetchCommunityDeathStats({})],
    ["deck sizes", "get_community_deck_sizes", () => fetchCommunityDeckSizes({})],
    ["damage taken", "get_community_damage_taken", () => fetchCommunityDamageTaken({})],
    ["relic stats", "get_relic_stats", () => fetchRelicStats(null, {})],
    ["ancient stats", "get_community_ancient_stats", () => fetchCommunityAncientStats(null, {})],
  ])("%s: reads every row when the service answers at most 500 rows at a time", async (_name, procedure, read) => {
    const standIn = stand();
    standIn.setMaxRows(500);
    const rows = Array.from({ length: 1200 }, (_, i) => ({ character: IRONCLAD, n: i }));
    standIn.procedureRows[procedure].push(...rows);
    expect(await read()).toEqual({ value: rows, complete: true });
    expect(rpcRequests(standIn, procedure)).toHaveLength(3);
  });
});

describe("procedure reads", () => {
  it.each<[string, () => Promise<unknown>, string, object]>([
    ["death stats", () => fetchCommunityDeathStats(FULL), "get_community_death_stats", FULL_ARGS],
    ["damage taken with a bound of 0", () => fetchCommunityDamageTaken({ ascension: { min: 0 } }), "get_community_damage_taken", { p_ascension_min: 0 }],
    ["deck sizes, which take no ascension bounds", () => fetchCommunityDeckSizes(FULL), "get_community_deck_sizes", { p_game_mode: "standard", p_player_count_mode: "solo", p_character: SILENT, p_build_id: "v0.98.1" }],
    ["card picks for the character given, not the filter's", () => fetchCardPickRates(IRONCLAD, FULL), "get_card_pick_rates", { ...MODE_ARGS, p_character: IRONCLAD }],
    ["card correlations", () => fetchCardVictoryCorrelation(IRONCLAD, {}), "get_card_victory_correlation", { p_character: IRONCLAD }],
    ["relics of all characters", () => fetchRelicStats(null, { game_mode: "daily" }), "get_relic_stats", { p_character: null, p_game_mode: "daily" }],
    ["potions of one character", () => fetchPotionStats(SILENT, { build_version: "v1" }), "get_potion_stats", { p_character: SILENT, p_build_id: "v1" }],
    ["ancients of all characters", () => fetchCommunityAncientStats(undefined, FULL), "get_community_ancient_stats", { p_character: null, ...MODE_ARGS }],
    [
      "streaks, with every argument and null for the unset ones",
      () => fetchCommunityStreaks({ player_count: "multi", ascension: { max: 5 } }),
      "get_community_streaks",
      { p_character: null, p_game_mode: null, p_player_count_mode: "multi", p_ascension_min: null, p_ascension_max: 5 },
    ],
  ])("send the filter as arguments: %s", async (_name, read, procedure, args) => {
    const standIn = stand();
    await read();
    expect(rpcArgs(standIn, procedure)).toEqual([args]);
    expect(console.error).not.toHaveBeenCalled();
  });

  it("keep the known-character rows of deaths, deck sizes and damage, and hand relic rows over whole", async () => {
    const standIn = stand();
    const rows = [{ character: IRONCLAD }, { character: MODDED }, { character: SILENT, characters: [SILENT, MODDED] }];
    standIn.procedureRows.get_community_death_stats.push(...rows);
    standIn.procedureRows.get_community_deck_sizes.push(...rows);
    standIn.procedureRows.get_community_damage_taken.push(...rows);
    standIn.procedureRows.get_relic_stats.push({ relic_id: "ANCHOR" }, { relic_id: "MOD_RELIC", character: MODDED });
    expect((await fetchCommunityDeathStats({})).value).toEqual([{ character: IRONCLAD }]);
    expect((await fetchCommunityDeckSizes({})).value).toEqual([{ character: IRONCLAD }]);
    expect((await fetchCommunityDamageTaken({})).value).toEqual([{ character: IRONCLAD }]);
    expect((await fetchRelicStats(null, {})).value).toHaveLength(2);
  });

  it("ask nothing for a character that is not the game's own, nor card figures without a character", async () => {
    const standIn = stand();
    const reads = [
      fetchCardPickRates(MODDED, {}),
      fetchCardPickRates(null, {}),
      fetchCardVictoryCorrelation(undefined, {}),
      fetchRelicStats(MODDED, {}),
      fetchPotionStats(MODDED, {}),
      fetchCommunityAncientStats(MODDED, {}),
    ];
    // No figures exist for them: that is the whole answer.
    expect(await Promise.all(reads)).toEqual(reads.map(() => ({ value: [], complete: true })));
    expect(standIn.requests).toHaveLength(0);
  });

  it.each<[string, () => Promise<unknown>, string, string, unknown]>([
    ["card picks", () => fetchCardPickRates(IRONCLAD, {}), "get_card_pick_rates", "get_card_pick_rates failed:", []],
    ["potions", () => fetchPotionStats(null, {}), "get_potion_stats", "get_potion_stats failed:", []],
    ["streaks", () => fetchCommunityStreaks({ game_mode: "daily" }), "get_community_streaks", "fetchCommunityStreaks (rpc) failed:", null],
  ])("log a failing call of %s and answer the empty value, partial", async (_name, read, procedure, label, empty) => {
    const standIn = stand();
    standIn.failProcedure(procedure, "relation does not exist");
    try {
      expect(await read()).toEqual({ value: empty, complete: false });
      expect(console.error).toHaveBeenCalledWith("[Supabase]", label, expect.stringContaining("relation does not exist"));
    } finally {
      standIn.failProcedure(procedure, null);
    }
  });

  it("answer the streaks of the procedure as numbers", async () => {
    const standIn = stand();
    standIn.procedureRows.get_community_streaks.push({ character: SILENT, best_win_streak: 3 }, { character: SILENT, best_win_streak: 5 });
    expect(await fetchCommunityStreaks({ character: SILENT })).toEqual({ value: { avg: 4, max: 5 }, complete: true });
  });
});
