// Community figures read from tables in one request each. They are small
// aggregates (per act, per bucket, per day), read whole.
import { CHARACTERS, isKnownCharacter } from "../../../../ui/characters";
import { communityConnection } from "../connection";
import { applyModeFilters, keepKnownCharacterRows, textField, type CommunityFilter } from "../filters";
import { logReadFailure } from "../readFailure";
import type { CommunityCharacterRow, CommunityRow, StatsMetadata } from "../types";
import { readRowsOnce } from "./oneRead";

export async function fetchDailyStats(filter: CommunityFilter): Promise<CommunityCharacterRow[]> {
  const rows = await readRowsOnce<CommunityCharacterRow>("fetchDailyStats", (client) => {
    let q = client.from("community_daily_stats").select("*");
    const character = textField(filter.character);
    const from = textField(filter.from);
    const to = textField(filter.to);
    if (character !== undefined) q = q.eq("character", character);
    if (from !== undefined) q = q.gte("day", from);
    if (to !== undefined) q = q.lte("day", to);
    return applyModeFilters(q, filter).order("day", { ascending: true });
  });
  return keepKnownCharacterRows(rows);
}

/**
 * A read of one per-character aggregate: the filter's character, or all the
 * game's own characters. A character that is not one of them has no figures.
 */
function characterAggregate(label: string, table: string, columns: string) {
  return async (filter: CommunityFilter): Promise<CommunityRow[]> => {
    const character = textField(filter.character);
    if (character !== undefined && !isKnownCharacter(character)) return [];
    return readRowsOnce<CommunityRow>(label, (client) => {
      const q = client.from(table).select(columns);
      return applyModeFilters(character !== undefined ? q.eq("character", character) : q.in("character", [...CHARACTERS]), filter);
    });
  };
}

export const fetchCommunityHpByAct = characterAggregate("fetchCommunityHpByAct", "community_hp_by_act", "act_index, result, avg_hp, run_count");

export const fetchCommunityDeathHp = characterAggregate("fetchCommunityDeathHp", "community_death_hp", "final_max_hp, result, run_count");

export const fetchCommunityGoldByAct = characterAggregate(
  "fetchCommunityGoldByAct",
  "community_gold_by_act",
  "act_index, result, avg_gained, avg_stolen, avg_spent, avg_lost, run_count",
);

export const fetchCommunityRunDuration = characterAggregate("fetchCommunityRunDuration", "community_run_duration", "run_time_minutes, result, run_count");

export async function fetchCommunityAncientActs(): Promise<CommunityRow[]> {
  return readRowsOnce<CommunityRow>("fetchCommunityAncientActs", (client) => client.from("community_ancient_acts").select("ancient_id, act_index, encounters"));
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
