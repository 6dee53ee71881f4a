/**
 * Community rows as the hosted service's procedures hand them over. Only the
 * columns the tables read are named, and every one is read defensively: counts
 * can arrive as numeric text, and a malformed row must count as nothing rather
 * than turn a column into NaN.
 */

export interface CommunityCardPickRow {
  card_id?: unknown;
  is_upgraded?: unknown;
  times_offered?: unknown;
  times_picked?: unknown;
}

export interface CommunityCardCorrelationRow {
  card_id?: unknown;
  is_upgraded?: unknown;
  in_wins?: unknown;
  in_losses?: unknown;
  total_wins?: unknown;
  total_losses?: unknown;
}

export interface CommunityRelicRow {
  relic_id?: unknown;
  runs_with?: unknown;
  wins_with?: unknown;
  losses_with?: unknown;
}

export interface CommunityPotionRow {
  potion_id?: unknown;
  obtained?: unknown;
  used?: unknown;
}

/** Counts and entity ids, read the same way in every view folder. */
export { looseCount as count, looseText as idOf } from "../shared/looseValues";

/** Whether the community columns are drawn: rows came with at least one entry, or they are on their way. */
export function showsCommunity(rows: readonly unknown[] | null | undefined, loading: boolean | undefined): boolean {
  return loading === true || (rows?.length ?? 0) > 0;
}
