// Community figures read from tables: small aggregates (per act, per bucket,
// per day), yet each read goes on page after page past the service's row cap.
// Each orders by the table's key, so the pages neither skip nor repeat rows.
import { CHARACTERS, isKnownCharacter } from "../../../../ui/characters";
import { communityConnection } from "../connection";
import { applyModeFilters, keepKnownCharacterRows, textField, type CommunityFilter } from "../filters";
import { mapRead, whole, type Read } from "../read";
import { logReadFailure } from "../readFailure";
import type { CommunityCharacterRow, CommunityRow, StatsMetadata } from "../types";
import { readTableRows } from "./tableRows";

/** The key of the per-character tables, after the columns a table adds to it. */
const MODE_KEY = ["character", "game_mode", "player_count"] as const;

/** The query ordered by each of `columns` in turn, after any order it has. */
function orderedBy<Q extends { order(column: string): Q }>(query: Q, columns: readonly string[]): Q {
  return columns.reduce((q, column) => q.order(column), query);
}

export async function fetchDailyStats(filter: CommunityFilter): Promise<Read<CommunityCharacterRow[]>> {
  const read = await readTableRows<CommunityCharacterRow>("fetchDailyStats", (client) => {
    let q = client.from("community_daily_stats").select("*", { count: "exact" });
    const character = textField(filter.character);
    const from = textField(filter.from);
    const to = textField(filter.to);
    if (character !== undefined) q = q.eq("character", character);
    if (from !== undefined) q = q.gte("day", from);
    if (to !== undefined) q = q.lte("day", to);
    return orderedBy(applyModeFilters(q, filter).order("day", { ascending: true }), MODE_KEY);
  });
  return mapRead(read, keepKnownCharacterRows);
}

/**
 * A read of one per-character aggregate: the filter's character, or all the
 * game's own characters. A character that is not one of them has no figures.
 */
function characterAggregate(label: string, table: string, columns: string, key: readonly string[]) {
  return async (filter: CommunityFilter): Promise<Read<CommunityRow[]>> => {
    const character = textField(filter.character);
    if (character !== undefined && !isKnownCharacter(character)) return whole([]);
    return readTableRows<CommunityRow>(label, (client) => {
      const q = client.from(table).select(columns, { count: "exact" });
      const narrowed = applyModeFilters(character !== undefined ? q.eq("character", character) : q.in("character", [...CHARACTERS]), filter);
      return orderedBy(narrowed, [...MODE_KEY, ...key]);
    });
  };
}

export const fetchCommunityHpByAct = characterAggregate("fetchCommunityHpByAct", "community_hp_by_act", "act_index, result, avg_hp, run_count", ["act_index", "result"]);

export const fetchCommunityDeathHp = characterAggregate("fetchCommunityDeathHp", "community_death_hp", "final_max_hp, result, run_count", ["final_max_hp", "result"]);

export const fetchCommunityGoldByAct = characterAggregate(
  "fetchCommunityGoldByAct",
  "community_gold_by_act",
  "act_index, result, avg_gained, avg_stolen, avg_spent, avg_lost, run_count",
  ["act_index", "result"],
);

export const fetchCommunityRunDuration = characterAggregate(
  "fetchCommunityRunDuration",
  "community_run_duration",
  "run_time_minutes, result, run_count",
  ["run_time_minutes", "result"],
);

export function fetchCommunityAncientActs(): Promise<Read<CommunityRow[]>> {
  return readTableRows<CommunityRow>("fetchCommunityAncientActs", (client) =>
    client.from("community_ancient_acts").select("ancient_id, act_index, encounters", { count: "exact" }).order("ancient_id").order("act_index"),
  );
}

/** The service's one metadata row; null without a service, on a failure, or when the row is missing. */
export async function fetchStatsMetadata(): Promise<StatsMetadata | null> {
  const connection = communityConnection();
  if (!connection) return null;
  try {
    const { data, error } = await connection.client
      .from("community_stats_metadata")
      .select("last_refreshed_at, total_runs, total_contributors")
      .eq("id", 1)
      .single();
    if (error) {
      logReadFailure("fetchStatsMetadata", error);
      return null;
    }
    return data as StatsMetadata;
  } catch (err) {
    logReadFailure("fetchStatsMetadata", err);
    return null;
  }
}
