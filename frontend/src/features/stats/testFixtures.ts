import type { StatsSummary } from "./types";

/** A summary of no runs: every total 0 and every list empty. */
export function emptySummary(): StatsSummary {
  return {
    total_runs: 0,
    total_wins: 0,
    total_losses: 0,
    total_abandons: 0,
    winrate: 0,
    avg_run_time_ms: 0,
    max_ascension: 0,
    most_played_character: "",
    current_win_streak: 0,
    best_win_streak: 0,
    by_character: [],
    by_ascension: [],
    by_character_ascension: [],
    by_day: [],
    by_week: [],
    by_month: [],
    top_killed_by: [],
    damage_taken_by_encounter: [],
    deaths_by_act: [],
    death_hp: [],
    card_picks: [],
    deck_sizes: [],
    deck_cards: [],
    relic_stats: [],
    potion_stats: [],
    ancient_stats: [],
    ancient_elos: [],
    ancient_acts: [],
    hp_by_act: [],
    gold_by_act: [],
    run_durations: [],
  };
}

/** A small summary of `wins` won and `losses` lost Ironclad runs, with the lists the overview draws. */
export function summaryOf(wins: number, losses: number, over: Partial<StatsSummary> = {}): StatsSummary {
  const total = wins + losses;
  const winrate = total ? (wins / total) * 100 : 0;
  return {
    ...emptySummary(),
    total_runs: total,
    total_wins: wins,
    total_losses: losses,
    winrate,
    avg_run_time_ms: 3725,
    max_ascension: 5,
    most_played_character: "CHARACTER.IRONCLAD",
    current_win_streak: 1,
    best_win_streak: 2,
    by_character: [{ character: "CHARACTER.IRONCLAD", total, wins, losses, abandons: 0, winrate }],
    by_ascension: [
      { ascension: 0, total: 1, wins: 1, winrate: 100 },
      { ascension: 5, total: total - 1, wins: wins - 1, winrate: total > 1 ? ((wins - 1) / (total - 1)) * 100 : 0 },
    ],
    by_character_ascension: [{ character: "CHARACTER.IRONCLAD", ascension: 0, total: 1, wins: 1, winrate: 100 }],
    by_day: [{ period: "2026-03-01", total, wins, losses, abandons: 0 }],
    by_week: [{ period: "2026-W09", total, wins, losses, abandons: 0 }],
    by_month: [{ period: "2026-03", total, wins, losses, abandons: 0 }],
    ...over,
  };
}
