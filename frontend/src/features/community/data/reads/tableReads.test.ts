import { describe, expect, it } from "vitest";
import { CHARACTERS } from "../../../../ui/characters";
import { setCommunityConnection } from "../connection";
import { IRONCLAD, MODDED, SILENT, tableQueries, useCommunityStandIn } from "../communityTestSupport";
import { fetchCommunityOverview } from "./overview";
import { fetchCommunityStreaks } from "./streaks";
import {
  fetchCommunityAncientActs,
  fetchCommunityDeathHp,
  fetchCommunityGoldByAct,
  fetchCommunityHpByAct,
  fetchCommunityRunDuration,
  fetchDailyStats,
  fetchStatsMetadata,
} from "./tableReads";
import { fetchCommunityWinrates } from "./winrates";
import * as procedureReads from "./procedureReads";

const stand = useCommunityStandIn();

const winrate = (character: string, ascension: number, wins: number, losses: number, extra: Record<string, unknown> = {}) => ({
  character,
  ascension,
  build_id: "v1",
  game_mode: "standard",
  player_count: 1,
  total_runs: wins + losses,
  wins,
  losses,
  abandons: 0,
  avg_run_time_ms: 1000,
  ...extra,
});

describe("fetchCommunityOverview", () => {
  it("sums the mode's overview rows, modded characters included, when neither character nor ascension is set", async () => {
    const standIn = stand();
    standIn.seedTable("community_overview", [
      { game_mode: "standard", character: IRONCLAD, total_runs: 30, total_wins: 10, total_losses: 15, total_abandons: 5, avg_run_time_ms: 1000, avg_ascension: 2 },
      { game_mode: "standard", character: MODDED, total_runs: 10, total_wins: 1, total_losses: 9, total_abandons: 0, avg_run_time_ms: 2001, avg_ascension: null },
      { game_mode: "daily", character: IRONCLAD, total_runs: 500, total_wins: 500, total_losses: 0, total_abandons: 0, avg_run_time_ms: 1, avg_ascension: 20 },
    ]);
    expect((await fetchCommunityOverview({ game_mode: "standard", ascension: { min: null, max: null } })).value).toEqual({
      total_runs: 40,
      total_wins: 11,
      total_losses: 24,
      total_abandons: 5,
      global_winrate: "27.50",
      avg_run_time_ms: 1250,
      avg_ascension: 1.5,
    });
    expect(tableQueries(standIn, "community_winrates")).toEqual([]);
  });

  it("sums the known characters' win rates for an ascension range, 0 included", async () => {
    const standIn = stand();
    standIn.seedTable("community_winrates", [
      winrate(IRONCLAD, 0, 1, 3),
      winrate(SILENT, 4, 3, 1, { avg_run_time_ms: 3000 }),
      winrate(MODDED, 2, 50, 0),
      winrate(SILENT, 9, 9, 9),
    ]);
    const overview = await fetchCommunityOverview({ ascension: { min: 0, max: 5 } });
    expect(overview.value).toEqual({
      total_runs: 8,
      total_wins: 4,
      total_losses: 4,
      total_abandons: 0,
      global_winrate: "50.00",
      avg_run_time_ms: 2000,
      avg_ascension: 2,
    });
    expect(tableQueries(standIn, "community_winrates")[0]).toContain("ascension=gte.0&ascension=lte.5");
  });

  it("answers zeros without runs and null, logged, on a failure", async () => {
    const standIn = stand();
    expect((await fetchCommunityOverview({ character: IRONCLAD })).value).toEqual({
      total_runs: 0,
      total_wins: 0,
      total_losses: 0,
      total_abandons: 0,
      global_winrate: "0",
      avg_run_time_ms: 0,
      avg_ascension: 0,
    });
    standIn.failTablePage("community_overview", 0, { status: 500, body: { message: "overview unavailable" } });
    try {
      expect(await fetchCommunityOverview({})).toEqual({ value: null, complete: false });
      expect(console.error).toHaveBeenCalledWith("[Supabase]", "fetchCommunityOverview failed:", "overview unavailable");
    } finally {
      standIn.failTablePage("community_overview", 0, null);
    }
  });
});

describe("fetchCommunityWinrates", () => {
  const many = (n: number) => Array.from({ length: n }, (_, i) => winrate(i % 7 === 0 ? MODDED : CHARACTERS[i % 5]!, i % 21, 1, 1, { build_id: `b${i}` }));

  it.each<[number, string[]]>([
    [1000, ["0", "1000", "2000"]],
    [500, ["0", "500", "1000", "1500", "2000"]],
  ])("reads every row under a row cap of %i, ordered by character then ascension, up to the count", async (cap, offsets) => {
    const standIn = stand();
    standIn.setMaxRows(cap);
    standIn.seedTable("community_winrates", many(2100));
    const rows = (await fetchCommunityWinrates({ game_mode: "standard" })).value!;
    expect(rows).toHaveLength(2100 - 300);
    expect(new Set(rows.map((r) => r.build_id)).size).toBe(1800);
    expect(rows.every((r) => r.character !== MODDED)).toBe(true);
    const keys = rows.map((r) => `${r.character} ${String(r.ascension).padStart(2, "0")}`);
    expect(keys).toEqual([...keys].sort());
    const queries = tableQueries(standIn, "community_winrates");
    expect(queries.map((q) => /offset=(\d+)/.exec(q)![1])).toEqual(offsets);
    expect(queries[0]).toContain("game_mode=eq.standard");
  });

  it("reads each row once where only the party tells rows apart", async () => {
    const standIn = stand();
    standIn.setMaxRows(500);
    // One character, ascension, build, mode and player count; 1200 different parties.
    const parties = Array.from({ length: 1200 }, (_, i) => [IRONCLAD, ...[0, 1, 2, 3, 4].map((k) => CHARACTERS[Math.floor(i / 5 ** k) % 5]!)]);
    standIn.seedTable("community_winrates", parties.map((characters, i) => winrate(IRONCLAD, 0, i, 1, { characters, player_count: 6 })));
    const rows = (await fetchCommunityWinrates({})).value!;
    expect(rows.map((r) => r.wins).sort((a, b) => a! - b!)).toEqual(parties.map((_, i) => i));
  });

  it("keeps the pages read before a failure, and answers null when the first fails", async () => {
    const standIn = stand();
    standIn.seedTable("community_winrates", many(1500).map((r) => ({ ...r, character: IRONCLAD })));
    standIn.failTablePage("community_winrates", 1000, { status: 503, body: "Service Unavailable" });
    try {
      const read = await fetchCommunityWinrates({});
      expect(read.value).toHaveLength(1000);
      expect(read.complete).toBe(false);
      expect(console.error).toHaveBeenCalledWith("[Supabase]", "fetchCommunityWinrates failed:", "Service Unavailable");
      standIn.failTablePage("community_winrates", 0, { status: 503, body: "Service Unavailable" });
      expect(await fetchCommunityWinrates({})).toEqual({ value: null, complete: false });
    } finally {
      standIn.failTablePage("community_winrates", 0, null);
      standIn.failTablePage("community_winrates", 1000, null);
    }
  });
});

describe("per-character table reads", () => {
  it.each<[string, typeof fetchCommunityHpByAct, string, string]>([
    ["HP by act", fetchCommunityHpByAct, "community_hp_by_act", "select=act_index,result,avg_hp,run_count"],
    ["HP at death", fetchCommunityDeathHp, "community_death_hp", "select=final_max_hp,result,run_count"],
    ["gold by act", fetchCommunityGoldByAct, "community_gold_by_act", "select=act_index,result,avg_gained,avg_stolen,avg_spent,avg_lost,run_count"],
    ["run durations", fetchCommunityRunDuration, "community_run_duration", "select=run_time_minutes,result,run_count"],
  ])("%s: the game's own characters, or the one asked, in the mode asked", async (_name, read, table, select) => {
    const standIn = stand();
    standIn.seedTable(table as "community_hp_by_act", [
      { character: IRONCLAD, game_mode: "standard", player_count: 1, result: "win", run_count: 1 },
      { character: SILENT, game_mode: "standard", player_count: 2, result: "win", run_count: 2 },
      { character: MODDED, game_mode: "standard", player_count: 1, result: "win", run_count: 4 },
      { character: SILENT, game_mode: "daily", player_count: 1, result: "win", run_count: 8 },
    ]);
    const counts = async (filter: object) => (await read(filter)).value.map((r) => r.run_count as number).sort((a, b) => a - b);
    expect(await counts({ game_mode: "standard" })).toEqual([1, 2]);
    expect(await counts({ character: SILENT, player_count: "solo" })).toEqual([8]);
    expect(await counts({ character: MODDED })).toEqual([]);
    const queries = tableQueries(standIn, table);
    expect(queries).toHaveLength(2);
    expect(queries[0]!.startsWith(`?${select}&character=in.(${CHARACTERS.join(",")})&game_mode=eq.standard&order=character.asc,game_mode.asc,player_count.asc,`)).toBe(true);
    expect(Object.keys((await read({})).value[0]!)).toEqual(select.slice("select=".length).split(","));
  });

  it("reads the daily figures between two days, oldest first, of the game's own characters", async () => {
    const standIn = stand();
    const day = (d: string, character: string) => ({ day: d, character, game_mode: "standard", player_count: 1, total_runs: 1, wins: 1 });
    standIn.seedTable("community_daily_stats", [day("2026-01-03", IRONCLAD), day("2026-01-01", SILENT), day("2026-01-02", MODDED), day("2025-12-31", IRONCLAD)]);
    const { value: rows } = await fetchDailyStats({ from: "2026-01-01", to: "2026-01-31" });
    expect(rows.map((r) => r.day)).toEqual(["2026-01-01", "2026-01-03"]);
  });

  it("reads the ancients' acts and the metadata row, null when the row is missing", async () => {
    const standIn = stand();
    standIn.seedTable("community_ancient_acts", [{ ancient_id: "NEOW", act_index: 0, encounters: 40 }]);
    expect(await fetchCommunityAncientActs()).toEqual({ value: [{ ancient_id: "NEOW", act_index: 0, encounters: 40 }], complete: true });
    expect(await fetchStatsMetadata()).toBeNull();
    expect(console.error).toHaveBeenCalledWith("[Supabase]", "fetchStatsMetadata failed:", expect.stringContaining("JSON object requested"));
    standIn.setStatsMetadata({ last_refreshed_at: "2026-02-01T00:00:00+00:00", total_runs: 1200, total_contributors: 40 });
    expect(await fetchStatsMetadata()).toEqual({ last_refreshed_at: "2026-02-01T00:00:00+00:00", total_runs: 1200, total_contributors: 40 });
  });
});

describe("fetchCommunityStreaks without a narrowing filter", () => {
  it("takes the mean and the longest of the leaderboard's positive best streaks, null without any", async () => {
    const standIn = stand();
    expect(await fetchCommunityStreaks({})).toEqual({ value: null, complete: true });
    standIn.seedTable("community_player_leaderboard", [{ best_win_streak: 0 }, { best_win_streak: 2 }, { best_win_streak: 7 }, { best_win_streak: 3 }]);
    expect(await fetchCommunityStreaks({ ascension: { min: null } })).toEqual({ value: { avg: 4, max: 7 }, complete: true });
    expect(standIn.requests.some((r) => r.path.startsWith("/rest/v1/rpc/"))).toBe(false);
  });
});

describe("without a service", () => {
  it("every read answers its empty value at once", async () => {
    const standIn = stand();
    setCommunityConnection(null);
    try {
      expect(await fetchStatsMetadata()).toBeNull();
      const reads = await Promise.all([
        fetchCommunityOverview({}),
        fetchCommunityWinrates({}),
        fetchCommunityStreaks({ character: IRONCLAD }),
        fetchDailyStats({}),
        fetchCommunityHpByAct({}),
        fetchCommunityAncientActs(),
        procedureReads.fetchCardPickRates(IRONCLAD, {}),
        procedureReads.fetchPotionStats(IRONCLAD, {}),
        procedureReads.fetchCommunityDeathStats({}),
      ]);
      // Nothing read is nothing to keep.
      expect(reads).toEqual([null, null, null, [], [], [], [], [], []].map((value) => ({ value, complete: false })));
      expect(standIn.requests).toHaveLength(0);
    } finally {
      setCommunityConnection({ url: standIn.url, key: standIn.key });
    }
  });
});
