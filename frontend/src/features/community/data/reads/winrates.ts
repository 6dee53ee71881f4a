import { readPages } from "../../../cloud/readAllRows";
import { communityConnection } from "../connection";
import { applyAscensionRange, applyModeFilters, keepKnownCharacterRows, textField, type CommunityFilter } from "../filters";
import { markIncomplete } from "../incompleteRead";
import { logReadFailure } from "../readFailure";
import type { CommunityWinrateRow } from "../types";

/**
 * Every win-rate row of the game's own characters, ordered by character and
 * ascension, read page by page up to the count the service gives. A failure
 * keeps the rows read before it, marked as an incomplete read (null when there
 * were none).
 */
export async function fetchCommunityWinrates(filter: CommunityFilter): Promise<CommunityWinrateRow[] | null> {
  const connection = communityConnection();
  if (!connection) return null;
  const character = textField(filter.character);
  const { rows, error } = await readPages<CommunityWinrateRow>((from, to) => {
    let q = connection.client.from("community_winrates").select("*", { count: "exact" });
    if (character !== undefined) q = q.eq("character", character);
    q = applyModeFilters(applyAscensionRange(q, filter), filter);
    // Rows share a character and ascension across builds, modes and parties;
    // ranges over an order with ties may skip or repeat rows, so the rest of
    // the row's key breaks them.
    return q
      .order("character")
      .order("ascension")
      .order("build_id")
      .order("game_mode")
      .order("player_count")
      .order("characters")
      .range(from, to);
  });
  if (!error) return keepKnownCharacterRows(rows);
  logReadFailure("fetchCommunityWinrates", error);
  return rows.length === 0 ? null : markIncomplete(keepKnownCharacterRows(rows));
}
