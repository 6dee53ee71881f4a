/**
 * The community aggregates as the service answers them. Rows are handed to the
 * pages unchanged, so each row type names only the columns our own code reads
 * and keeps every other column the views may want.
 */
export interface CommunityRow {
  [column: string]: unknown;
}

export interface CommunityCharacterRow extends CommunityRow {
  character?: string | null;
  characters?: string[] | null;
}

export interface CommunityWinrateRow extends CommunityCharacterRow {
  ascension?: number;
  build_id?: string | null;
  total_runs?: number;
  wins?: number;
  losses?: number;
  abandons?: number;
  avg_run_time_ms?: number | null;
}

export interface CommunityDeathRow extends CommunityCharacterRow {
  ascension?: number;
  build_id?: string | null;
  killed_by?: string;
  killed_by_type?: string | null;
  death_count?: number;
  last_act?: string | null;
}

export interface CommunityDamageRow extends CommunityCharacterRow {
  ascension?: number;
  build_id?: string | null;
  name?: string;
  encounter_type?: string | null;
  total_damage?: number | string;
  encounter_count?: number;
  monster_ids?: string[] | null;
}

export interface CommunityRelicRow extends CommunityCharacterRow {
  relic_id?: string;
  runs_with?: number;
  wins_with?: number;
  losses_with?: number;
}

export interface CommunityCardRow extends CommunityRow {
  card_id?: string;
  is_upgraded?: boolean;
  times_offered?: number;
  times_picked?: number;
}

export interface CommunityOverview {
  total_runs: number;
  total_wins: number;
  total_losses: number;
  total_abandons: number;
  /** Two decimals, or "0" without runs. */
  global_winrate: string;
  avg_run_time_ms: number;
  avg_ascension: number;
}

export interface CommunityStreaks {
  avg: number;
  max: number;
}

export interface StatsMetadata {
  /** When the service last recomputed the aggregates. */
  last_refreshed_at: string | null;
  total_runs: number;
  total_contributors: number;
}

/** What `useCommunityCompare` lays over the personal statistics; the last five arrive with their tab. */
export interface CompareData {
  overview: CommunityOverview | null;
  winrates: CommunityWinrateRow[];
  deaths: CommunityDeathRow[];
  deckSizes: CommunityRow[];
  damageTaken: CommunityDamageRow[];
  streaks: CommunityStreaks | null;
  dailyStats: CommunityRow[];
  deathHp: CommunityRow[];
  hpByAct: CommunityRow[];
  goldByAct: CommunityRow[];
  runDuration: CommunityRow[];
  cardPicks: CommunityCardRow[] | null;
  cardCorrelation: CommunityCardRow[] | null;
  relicStats: CommunityRelicRow[] | null;
  potionStats: CommunityRow[] | null;
  ancientStats: CommunityRow[] | null;
}

/** One of the figures of the compare data, as named where a read of it came only in part. */
export type CompareField = keyof CompareData;
