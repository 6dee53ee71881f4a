/**
 * The statistics summary as `get_stats_summary` answers it: ten scalars and the
 * row lists, every key always present. Rates and averages may arrive as null when
 * the backend could not form a finite number; views treat null as missing.
 */

export type Result = "win" | "loss" | "abandon";

export interface CharacterStatRow {
  character: string;
  total: number;
  wins: number;
  losses: number;
  abandons: number;
  winrate: number | null;
}

export interface AscensionStatRow {
  ascension: number;
  total: number;
  wins: number;
  winrate: number | null;
}

export interface CharacterAscensionStatRow {
  character: string;
  ascension: number;
  total: number;
  wins: number;
  winrate: number | null;
}

/** One day ("2026-03-01"), ISO week ("2026-W09") or month ("2026-03"). */
export interface PeriodStatRow {
  period: string;
  total: number;
  wins: number;
  losses: number;
  abandons: number;
}

export interface KilledByRow {
  name: string;
  encounter_type: string;
  count: number;
  character: string;
  last_act: string;
}

export interface EncounterDamageRow {
  name: string;
  encounter_type: string;
  avg_damage: number | null;
  total_damage: number;
  encounter_count: number;
  monster_ids: string[];
}

export interface ActDeathRow {
  act: string;
  encounter_type: string;
  count: number;
}

export interface DeathHpRow {
  final_max_hp: number;
  result: string;
}

export interface CardPickRow {
  card_id: string;
  character: string;
  upgraded: boolean;
  offered: number;
  picked: number;
  pick_rate: number | null;
}

export interface DeckSizeRow {
  size: number;
  result: string;
}

export interface DeckCardStatRow {
  card_id: string;
  character: string;
  upgraded: boolean;
  in_wins: number;
  in_losses: number;
  total_wins: number;
  total_losses: number;
}

export interface RelicStatRow {
  relic_id: string;
  character: string;
  count: number;
  runs_with: number;
  wins_with: number;
  /** Of runs_with, in runs lost (abandoned runs are neither won nor lost). */
  losses_with: number;
}

export interface PotionStatRow {
  potion_id: string;
  obtained: number;
  used: number;
}

export interface AncientStatRow {
  ancient_id: string;
  blessing_id: string;
  character: string;
  offered: number;
  picked: number;
  wins_when_picked: number;
}

export interface AncientEloRow {
  ancient_id: string;
  blessing_id: string;
  character: string;
  elo: number | null;
  runs_with_ancient: number;
}

/** act_index counts from 0 for the first act. */
export interface AncientActRow {
  ancient_id: string;
  act_index: number;
  encounters?: number;
}

export interface HpByActRow {
  act_index: number;
  result: string;
  avg_hp: number | null;
  run_count: number;
}

export interface GoldByActRow {
  act_index: number;
  result: string;
  avg_gained: number | null;
  avg_spent: number | null;
  avg_lost: number | null;
  avg_stolen: number | null;
}

/** `run_time_ms` holds seconds, whatever the key says. */
export interface RunDurationRow {
  run_time_ms: number;
  result: string;
}

export interface StatsSummary {
  total_runs: number;
  total_wins: number;
  total_losses: number;
  total_abandons: number;
  winrate: number | null;
  /** Seconds, whatever the key says. */
  avg_run_time_ms: number;
  max_ascension: number;
  most_played_character: string;
  current_win_streak: number;
  best_win_streak: number;
  by_character: CharacterStatRow[];
  by_ascension: AscensionStatRow[];
  by_character_ascension: CharacterAscensionStatRow[];
  by_day: PeriodStatRow[];
  by_week: PeriodStatRow[];
  by_month: PeriodStatRow[];
  top_killed_by: KilledByRow[];
  damage_taken_by_encounter: EncounterDamageRow[];
  deaths_by_act: ActDeathRow[];
  death_hp: DeathHpRow[];
  card_picks: CardPickRow[];
  deck_sizes: DeckSizeRow[];
  deck_cards: DeckCardStatRow[];
  relic_stats: RelicStatRow[];
  potion_stats: PotionStatRow[];
  ancient_stats: AncientStatRow[];
  ancient_elos: AncientEloRow[];
  ancient_acts: AncientActRow[];
  hp_by_act: HpByActRow[];
  gold_by_act: GoldByActRow[];
  run_durations: RunDurationRow[];
}

/** Localized names keyed by game id ("CARD.X", "CHARACTER_SHORT.Y", ...). */
export type GameNames = Readonly<Record<string, string>>;

/** A view's label texts, already translated, keyed by the view's own label names. */
export type Labels = Readonly<Record<string, string>>;
