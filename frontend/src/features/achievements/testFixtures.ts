import type { AchievementRun, AchievementStats } from "./evaluate";

/** Seconds since 1970 of a local date and hour, as run keys are. */
export const localStart = (year: number, month: number, day: number, hour = 12, minute = 0) =>
  new Date(year, month - 1, day, hour, minute).getTime() / 1000;

let nextKey = localStart(2025, 3, 5); // a Wednesday

/** A lost solo run on a weekday, unless told otherwise. */
export function run(overrides: Partial<AchievementRun> = {}): AchievementRun {
  nextKey += 1;
  return {
    timestamp: nextKey,
    character: "CHARACTER.IRONCLAD",
    player_count: 1,
    ascension: 0,
    win: false,
    final_hp: 0,
    final_max_hp: 80,
    min_max_hp: 75,
    final_gold: 99,
    run_time: 3000,
    ...overrides,
  };
}

export const won = (overrides: Partial<AchievementRun> = {}) => run({ win: true, final_hp: 40, ...overrides });

export function stats(overrides: Partial<AchievementStats> = {}): AchievementStats {
  return {
    total_runs: 0,
    best_win_streak: 0,
    by_character: [],
    by_ascension: [],
    deck_sizes: [],
    relic_stats: [],
    ...overrides,
  };
}

export const characterRows = (...totals: number[]) =>
  totals.map((total, i) => ({ character: `CHARACTER.C${i}`, total }));

/** `count` runs, one per local day from `firstDay` of March 2025 on (later days roll into April). */
export const runsOnDays = (count: number, firstDay = 1, overrides: Partial<AchievementRun> = {}) =>
  Array.from({ length: count }, (_, i) => run({ timestamp: localStart(2025, 3, firstDay + i), ...overrides }));

/** `count` runs on one local day, a minute apart from 10:00. */
export const runsOnOneDay = (count: number, year: number, month: number, day: number, overrides: Partial<AchievementRun> = {}) =>
  Array.from({ length: count }, (_, i) => run({ timestamp: localStart(year, month, day, 10, i), ...overrides }));
