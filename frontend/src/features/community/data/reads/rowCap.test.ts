import { describe, expect, it } from "vitest";
import type { StandInProcedure, StandInTable } from "../../../../../test-support/serviceStandIn.mjs";
import { IRONCLAD, useCommunityStandIn, type ServiceStandIn } from "../communityTestSupport";
import type { Read } from "../read";
import { fetchCommunityOverview } from "./overview";
import { fetchCardPickRates, fetchCardVictoryCorrelation, fetchPotionStats } from "./procedureReads";
import { fetchCommunityStreaks } from "./streaks";
import { fetchCommunityAncientActs, fetchCommunityDeathHp, fetchCommunityGoldByAct, fetchCommunityHpByAct, fetchCommunityRunDuration, fetchDailyStats } from "./tableReads";
import { fetchCommunityWinrates } from "./winrates";

const stand = useCommunityStandIn();

const ROWS = 1_200;
const CAP = 500;
const each = <T>(make: (i: number) => T) => Array.from({ length: ROWS }, (_, i) => make(i));
const mode = { character: IRONCLAD, game_mode: "standard", player_count: 1 };
/** A day for each row, the last one 1199 days after the first. */
const day = (i: number) => new Date(Date.UTC(2023, 0, 1) + i * 86_400_000).toISOString().slice(0, 10);

type Source = { table: StandInTable; rows: Record<string, unknown>[] } | { procedure: StandInProcedure; rows: Record<string, unknown>[] };

function seed(standIn: ServiceStandIn, source: Source) {
  if ("table" in source) standIn.seedTable(source.table, source.rows);
  else standIn.procedureRows[source.procedure].push(...source.rows);
}

function failSecondAnswer(standIn: ServiceStandIn, source: Source, failure: { status: number; body: string } | null) {
  if ("table" in source) standIn.failTablePage(source.table, CAP, failure);
  else standIn.failProcedurePage(source.procedure, CAP, failure);
}

const count = (read: Read<unknown>) => (read.value as unknown[] | null)?.length;

// The service hands out at most 500 rows an answer here; every read goes on to the count it gives.
describe("reads over more rows than one answer carries", () => {
  it.each<[string, Source, () => Promise<Read<unknown>>, (read: Read<unknown>) => unknown, unknown]>([
    ["daily figures, to the last day", { table: "community_daily_stats", rows: each((i) => ({ ...mode, day: day(i), total_runs: 1, wins: 1 })) }, () => fetchDailyStats({}), (r) => (r.value as { day: string }[]).at(-1)?.day, day(ROWS - 1)],
    ["HP by act", { table: "community_hp_by_act", rows: each((i) => ({ ...mode, act_index: i, result: "win", avg_hp: 50, run_count: 1 })) }, () => fetchCommunityHpByAct({}), count, ROWS],
    ["HP at death", { table: "community_death_hp", rows: each((i) => ({ ...mode, final_max_hp: i, result: "loss", run_count: 1 })) }, () => fetchCommunityDeathHp({}), count, ROWS],
    ["gold by act", { table: "community_gold_by_act", rows: each((i) => ({ ...mode, act_index: i, result: "win", run_count: 1 })) }, () => fetchCommunityGoldByAct({}), count, ROWS],
    ["run durations", { table: "community_run_duration", rows: each((i) => ({ ...mode, run_time_minutes: i, result: "win", run_count: 1 })) }, () => fetchCommunityRunDuration({}), count, ROWS],
    ["the ancients' acts", { table: "community_ancient_acts", rows: each((i) => ({ ancient_id: `ANCIENT.A${i}`, act_index: 0, encounters: 1 })) }, fetchCommunityAncientActs, count, ROWS],
    [
      "the overview of a mode",
      { table: "community_overview", rows: each((i) => ({ ...mode, player_count: 1 + i, total_runs: 1, total_wins: 1, total_losses: 0, total_abandons: 0 })) },
      () => fetchCommunityOverview({}),
      (r) => (r.value as { total_runs: number } | null)?.total_runs,
      ROWS,
    ],
    [
      "the overview of one character, summed from its win rates",
      { table: "community_winrates", rows: each((i) => ({ ...mode, ascension: 0, player_count: 1 + i, total_runs: 1, wins: 1, losses: 0, abandons: 0 })) },
      () => fetchCommunityOverview({ character: IRONCLAD }),
      (r) => (r.value as { total_runs: number } | null)?.total_runs,
      ROWS,
    ],
    ["the compared win rates", { table: "community_winrates", rows: each((i) => ({ ...mode, ascension: i % 21, build_id: `b${i}`, total_runs: 1 })) }, () => fetchCommunityWinrates({}), count, ROWS],
    [
      "the leaderboard's streaks",
      { table: "community_player_leaderboard", rows: each((i) => ({ handle: `p${i}`, best_win_streak: 1 + (i % 30) })) },
      () => fetchCommunityStreaks({}),
      (r) => r.value,
      { avg: 15.5, max: 30 },
    ],
    ["card pick rates", { procedure: "get_card_pick_rates", rows: each((i) => ({ card_id: `CARD.C${i}` })) }, () => fetchCardPickRates(IRONCLAD, {}), count, ROWS],
    ["card correlations", { procedure: "get_card_victory_correlation", rows: each((i) => ({ card_id: `CARD.C${i}` })) }, () => fetchCardVictoryCorrelation(IRONCLAD, {}), count, ROWS],
    ["potions", { procedure: "get_potion_stats", rows: each((i) => ({ potion_id: `POTION.P${i}` })) }, () => fetchPotionStats(IRONCLAD, {}), count, ROWS],
  ])("%s: every row, and a read marked partial when an answer fails", async (_name, source, read, figure, expected) => {
    const standIn = stand();
    standIn.setMaxRows(CAP);
    seed(standIn, source);
    const whole = await read();
    expect(whole.complete).toBe(true);
    expect(figure(whole)).toEqual(expected);

    failSecondAnswer(standIn, source, { status: 503, body: "upstream unavailable" });
    try {
      const cut = await read();
      expect(cut.complete).toBe(false);
      expect(figure(cut)).not.toEqual(expected);
      expect(console.error).toHaveBeenCalledWith("[Supabase]", expect.stringMatching(/ failed:$/), expect.stringContaining("upstream unavailable"));
    } finally {
      failSecondAnswer(standIn, source, null);
    }
  });
});

describe("a service whose every fifth answer fails", () => {
  it("gives reads that are either whole, with every row, or marked partial: never whole with rows missing", async () => {
    const standIn = stand();
    standIn.setMaxRows(7);
    standIn.seedTable("community_daily_stats", Array.from({ length: 20 }, (_, i) => ({ ...mode, day: day(i), total_runs: 1 })));
    standIn.failEveryNthPage(5);
    // Three answers a read: the reads take turns at meeting the failing answer.
    const reads = [];
    for (let i = 0; i < 6; i++) reads.push(await fetchDailyStats({}));
    expect(reads.map((r) => (r.complete ? r.value.length : "partial"))).toEqual([20, "partial", 20, "partial", 20, "partial"]);
  });
});
