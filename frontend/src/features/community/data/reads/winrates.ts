import type { ServiceClient } from "../../../cloud/clients";
import { applyAscensionRange, applyModeFilters, keepKnownCharacterRows, textField, type CommunityFilter } from "../filters";
import { mapRead, partial, type Read } from "../read";
import type { CommunityWinrateRow } from "../types";
import { readTableRows } from "./tableRows";

/**
 * The win-rate rows of a filter (its character, ascension range and mode),
 * asking for the exact count and ordered by character and ascension. Rows
 * share a character and ascension across builds, modes and parties; ranges
 * over an order with ties may skip or repeat rows, so the rest of the row's
 * key breaks them.
 */
export function winrateQuery(client: ServiceClient, filter: CommunityFilter, columns: string) {
  let q = client.from("community_winrates").select(columns, { count: "exact" });
  const character = textField(filter.character);
  if (character !== undefined) q = q.eq("character", character);
  return applyModeFilters(applyAscensionRange(q, filter), filter)
    .order("character")
    .order("ascension")
    .order("build_id")
    .order("game_mode")
    .order("player_count")
    .order("characters");
}

/**
 * Every win-rate row of the game's own characters, read page by page up to the
 * count the service gives. A failure keeps the rows read before it, partial;
 * null when there were none.
 */
export async function fetchCommunityWinrates(filter: CommunityFilter): Promise<Read<CommunityWinrateRow[] | null>> {
  const read = await readTableRows<CommunityWinrateRow>("fetchCommunityWinrates", (client) => winrateQuery(client, filter, "*"));
  if (!read.complete && read.value.length === 0) return partial(null);
  return mapRead(read, keepKnownCharacterRows);
}
