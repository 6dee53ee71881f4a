import { communityConnection } from "../connection";
import { applyAscensionRange, applyModeFilters, keepKnownCharacterRows, textField, type CommunityFilter } from "../filters";
import { logReadFailure } from "../readFailure";
import type { CommunityWinrateRow } from "../types";

/** One page of the win rates; the service's own row cap. */
export const WINRATES_PAGE_SIZE = 1000;

/**
 * Every win-rate row of the game's own characters, ordered by character and
 * ascension, read page by page until a short page. A failure keeps the rows
 * read before it (null when there were none).
 */
export async function fetchCommunityWinrates(filter: CommunityFilter): Promise<CommunityWinrateRow[] | null> {
  const connection = communityConnection();
  if (!connection) return null;
  const character = textField(filter.character);
  const rows: CommunityWinrateRow[] = [];
  try {
    for (let from = 0; ; from += WINRATES_PAGE_SIZE) {
      let q = connection.client.from("community_winrates").select("*");
      if (character !== undefined) q = q.eq("character", character);
      q = applyModeFilters(applyAscensionRange(q, filter), filter);
      // Rows share a character and ascension across builds and modes; ranges
      // over an order with ties may skip or repeat rows, so the rest of the
      // row's key breaks them.
      const { data, error } = await q
        .order("character")
        .order("ascension")
        .order("build_id")
        .order("game_mode")
        .order("player_count")
        .range(from, from + WINRATES_PAGE_SIZE - 1);
      if (error) throw error;
      const page = (data ?? []) as CommunityWinrateRow[];
      rows.push(...page);
      if (page.length < WINRATES_PAGE_SIZE) break;
    }
  } catch (err) {
    logReadFailure("fetchCommunityWinrates", err);
    if (rows.length === 0) return null;
  }
  return keepKnownCharacterRows(rows);
}
