import { communityConnection } from "../connection";
import { ascensionBounds, textField, type CommunityFilter } from "../filters";
import { partial, whole, type Read } from "../read";
import { logReadFailure } from "../readFailure";
import type { CommunityStreaks } from "../types";
import { readTableRows } from "./tableRows";

/**
 * The average and longest best win streak of the community's players: from
 * the procedure for a narrowed filter, else from the players' leaderboard,
 * every page of it. A failure answers null, partial: a mean over part of the
 * players is no figure.
 */
export async function fetchCommunityStreaks(filter: CommunityFilter): Promise<Read<CommunityStreaks | null>> {
  const connection = communityConnection();
  if (!connection) return partial(null);
  const character = textField(filter.character) ?? null;
  const gameMode = textField(filter.game_mode) ?? null;
  const playerCount = textField(filter.player_count) ?? null;
  const { min = null, max = null } = ascensionBounds(filter);
  if (character !== null || gameMode !== null || playerCount !== null || min !== null || max !== null) {
    try {
      const { data, error } = await connection.client.rpc("get_community_streaks", {
        p_character: character,
        p_game_mode: gameMode,
        p_player_count_mode: playerCount,
        p_ascension_min: min,
        p_ascension_max: max,
      });
      if (error) {
        logReadFailure("fetchCommunityStreaks (rpc)", error);
        return partial(null);
      }
      const answer = (Array.isArray(data) ? data[0] : data) as { avg?: unknown; max?: unknown } | null | undefined;
      if (answer === null || answer === undefined || typeof answer !== "object") return whole(null);
      return whole({ avg: Number(answer.avg ?? 0), max: Number(answer.max ?? 0) });
    } catch (err) {
      logReadFailure("fetchCommunityStreaks (rpc)", err);
      return partial(null);
    }
  }
  // Only the streak is read, and the rows are ordered by it: rows it leaves tied are alike.
  const read = await readTableRows<{ best_win_streak: unknown }>("fetchCommunityStreaks", (client) =>
    client.from("community_player_leaderboard").select("best_win_streak", { count: "exact" }).gt("best_win_streak", 0).order("best_win_streak"),
  );
  if (!read.complete) return partial(null);
  const streaks = read.value.map((r) => Number(r.best_win_streak)).filter(Number.isFinite);
  if (streaks.length === 0) return whole(null);
  return whole({ avg: streaks.reduce((a, b) => a + b, 0) / streaks.length, max: streaks.reduce((a, b) => Math.max(a, b)) });
}
