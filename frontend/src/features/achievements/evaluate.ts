import { ACHIEVEMENTS, GLASS_CANNON_HP_PERCENT, KNOWN_CHARACTER_COUNT, MIDAS_GOLD } from "./achievements";

/** The members of the statistics answer that the titles look at. */
export interface AchievementStats {
  total_runs: number;
  best_win_streak: number;
  by_character: readonly { character: string; total: number }[];
  by_ascension: readonly { ascension: number; wins: number }[];
  deck_sizes: readonly { size: number; result: string }[];
  relic_stats: readonly { relic_id: string }[];
}

/** The members of a run summary that the titles look at. */
export interface AchievementRun {
  timestamp: number;
  character: string;
  player_count: number;
  ascension: number;
  win: boolean;
  final_hp: number;
  final_max_hp: number;
  min_max_hp?: number | null;
  final_gold: number;
  run_time: number;
}

export interface Progress {
  current: number;
  target: number;
}

export interface AchievementResult {
  earned: Set<string>;
  progress: Map<string, Progress>;
}

const SPEED_DEMON_SECONDS = 20 * 60;
const MARATHON_SECONDS = 4 * 60 * 60;

const isWinRow = (result: string) => result === "win" || result === "Win";

interface RunFacts {
  days: Map<string, number>;
  weekendRuns: number;
  coopWins: number;
  pantheonCharacters: number;
  shortestWin: number | null;
  longestRun: number | null;
  perfectWin: boolean;
  lowHpWin: boolean;
  brokeWin: boolean;
  oneMaxHpWin: boolean;
  richRun: boolean;
}

/** One pass over the runs; days and weekdays are those of the run's start in local time. */
function collectRunFacts(runs: readonly AchievementRun[]): RunFacts {
  const days = new Map<string, number>();
  const bestWonAscension = new Map<string, number>();
  const facts: RunFacts = {
    days,
    weekendRuns: 0,
    coopWins: 0,
    pantheonCharacters: 0,
    shortestWin: null,
    longestRun: null,
    perfectWin: false,
    lowHpWin: false,
    brokeWin: false,
    oneMaxHpWin: false,
    richRun: false,
  };
  for (const run of runs) {
    const start = new Date(run.timestamp * 1000);
    const day = `${start.getFullYear()}-${start.getMonth() + 1}-${start.getDate()}`;
    days.set(day, (days.get(day) ?? 0) + 1);
    const weekday = start.getDay();
    if (weekday === 0 || weekday === 6) facts.weekendRuns++;
    if (facts.longestRun === null || run.run_time > facts.longestRun) facts.longestRun = run.run_time;
    if (run.final_gold >= MIDAS_GOLD) facts.richRun = true;
    if (!run.win) continue;

    if (facts.shortestWin === null || run.run_time < facts.shortestWin) facts.shortestWin = run.run_time;
    if (run.player_count > 1) facts.coopWins++;
    if (run.final_max_hp > 0 && run.final_hp === run.final_max_hp) facts.perfectWin = true;
    if (run.final_max_hp > 0 && run.final_hp > 0 && run.final_hp * 100 <= run.final_max_hp * GLASS_CANNON_HP_PERCENT) facts.lowHpWin = true;
    if (run.final_gold === 0) facts.brokeWin = true;
    if (run.min_max_hp === 1) facts.oneMaxHpWin = true;
    const best = bestWonAscension.get(run.character);
    if (best === undefined || run.ascension > best) bestWonAscension.set(run.character, run.ascension);
  }
  for (const ascension of bestWonAscension.values()) if (ascension >= 10) facts.pantheonCharacters++;
  return facts;
}

/**
 * Judges every title that the local data can decide (all but the one the
 * hosted service reports). Counted titles report their count capped at the
 * target; they are earned once the uncapped count reaches it.
 */
export function evaluateAchievements(
  summary: AchievementStats | null | undefined,
  runs: readonly AchievementRun[] | null | undefined,
): AchievementResult {
  const earned = new Set<string>();
  const progress = new Map<string, Progress>();
  if (!summary || !runs) return { earned, progress };

  const facts = collectRunFacts(runs);
  const characters = summary.by_character;
  const fewestRunsPerCharacter =
    characters.length >= KNOWN_CHARACTER_COUNT ? Math.min(...characters.map((row) => row.total)) : 0;
  let highestWonAscension = 0;
  for (const row of summary.by_ascension) {
    if (row.wins > 0 && row.ascension > highestWonAscension) highestWonAscension = row.ascension;
  }

  const counts: Record<string, number> = {
    rookie: summary.total_runs,
    explorer: characters.length,
    relic_connoisseur: new Set(summary.relic_stats.map((row) => row.relic_id)).size,
    veteran: summary.total_runs,
    dedicated: facts.days.size,
    weekend_warrior: facts.weekendRuns,
    duelist: facts.coopWins,
    ascension_climber: highestWonAscension,
    win_streak_5: summary.best_win_streak,
    versatile: fewestRunsPerCharacter,
    win_streak_10: summary.best_win_streak,
    pantheon: facts.pantheonCharacters,
    legend: summary.total_runs,
    dynamic_duo: facts.coopWins,
    thousand: summary.total_runs,
  };
  const deckWins = summary.deck_sizes.filter((row) => isWinRow(row.result)).map((row) => row.size);
  const feats: Record<string, boolean> = {
    perfectionist: facts.perfectWin,
    hoarder: deckWins.some((size) => size >= 40),
    streamer: [...facts.days.values()].some((n) => n >= 10),
    glass_cannon: facts.lowHpWin,
    pauper: facts.brokeWin,
    minimalist: deckWins.some((size) => size > 0 && size <= 15),
    midas: facts.richRun,
    speed_demon: facts.shortestWin !== null && facts.shortestWin <= SPEED_DEMON_SECONDS,
    marathon: facts.longestRun !== null && facts.longestRun >= MARATHON_SECONDS,
    phoenix: facts.oneMaxHpWin,
  };

  for (const { id, target } of ACHIEVEMENTS) {
    if (target !== undefined) {
      const count = counts[id] ?? 0;
      progress.set(id, { current: Math.min(count, target), target });
      if (count >= target) earned.add(id);
    } else if (feats[id]) {
      earned.add(id);
    }
  }
  return { earned, progress };
}
