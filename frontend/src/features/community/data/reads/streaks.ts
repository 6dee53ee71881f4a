import { communityConnection } from "../connection";
import { ascensionBounds, textField, type CommunityFilter } from "../filters";
import { logReadFailure } from "../readFailure";
import type { CommunityStreaks } from "../types";

/**
 * The average and longest best win streak of the community's players: from
 * the procedure for a narrowed filter, else from the players' leaderboard.
 */
export async function fetchCommunityStreaks(filter: CommunityFilter): Promise<CommunityStreaks | null> {
  const connection = communityConnection();
  if (!connection) return null;
  const character = textField(filter.character) ?? null;
  const gameMode = textField(filter.game_mode) ?? null;
  const playerCount = textField(filter.player_count) ?? null;
  const { min = null, max = null } = ascensionBounds(filter);
  try {
    if (character !== null || gameMode !== null || playerCount !== null || min !== null || max !== null) {
      const { data, error } = await connection.client.rpc("get_community_streaks", {
        p_character: character,
        p_game_mode: gameMode,
        p_player_count_mode: playerCount,
        p_ascension_min: min,
        p_ascension_max: max,
      });
      if (error) {
        logReadFailure("fetchCommunityStreaks (rpc)", error);
        return null;
      }
      const answer = (Array.isArray(data) ? data[0] : data) as { avg?: unknown; max?: unknown } | null | undefined;
      if (answer === null || answer === undefined || typeof answer !== "object") return null;
      return { avg: Number(answer.avg ?? 0), max: Number(answer.max ?? 0) };
    }
    const { data, error } = await connection.client.from("community_player_leaderboard").select("best_win_streak").gt("best_win_streak", 0);
    if (error) {
      logReadFailure("fetchCommunityStreaks", error);
      return null;
    }
    const streaks = ((data ?? []) as { best_win_streak: unknown }[]).map((r) => Number(r.best_win_streak)).filter(Number.isFinite);
    if (streaks.length === 0) return null;
    return { avg: streaks.reduce((a, b) => a + b, 0) / streaks.length, max: Math.max(...streaks) };
  } catch (err) {
    logReadFailure("fetchCommunityStreaks", err);
    return null;
  }
}
