// Figures of one character's community page. The service already narrowed the
// rows to the character, so only the ascension range and the build narrow them here.
import type { CommunityWinrateRow } from "../data";
import type { VersionWinrateFigure } from "./globalFigures";
import { ascensionInRange, count, countedResults, numberOrNull, rate, rateText, versionMatches, type LocalFilter } from "./localFilters";

export interface CharacterSummary {
  total_runs: number;
  total_wins: number;
  total_losses: number;
  total_abandons: number;
  /** Two decimals, "0" without runs. */
  global_winrate: string;
  /** Weighted by each row's counted runs; 0 without runs. */
  avg_ascension: number;
}

const passesBoth = (row: CommunityWinrateRow, filter: LocalFilter) => ascensionInRange(row, filter) && versionMatches(row, filter);

export function characterSummary(winrates: readonly CommunityWinrateRow[] | null, filter: LocalFilter): CharacterSummary {
  let wins = 0;
  let losses = 0;
  let abandons = 0;
  let weightedAscension = 0;
  for (const row of winrates ?? []) {
    if (!passesBoth(row, filter)) continue;
    const counted = countedResults(row, filter);
    wins += counted.wins;
    losses += counted.losses;
    abandons += counted.abandons;
    weightedAscension += (numberOrNull(row.ascension) ?? 0) * (counted.wins + counted.losses + counted.abandons);
  }
  const total = wins + losses + abandons;
  return {
    total_runs: total,
    total_wins: wins,
    total_losses: losses,
    total_abandons: abandons,
    global_winrate: rateText(wins, total),
    avg_ascension: total > 0 ? weightedAscension / total : 0,
  };
}

/** Every run of the character under the service's filter: the filter bar's total. */
export function characterTotalRuns(winrates: readonly CommunityWinrateRow[] | null): number {
  return (winrates ?? []).reduce((sum, row) => sum + count(row.total_runs), 0);
}

/** Wins and losses of the rows passing ascension and build, for the relic table's shares. */
export function characterRelicTotals(winrates: readonly CommunityWinrateRow[] | null, filter: LocalFilter): { wins: number; losses: number } {
  let wins = 0;
  let losses = 0;
  for (const row of winrates ?? []) {
    if (!passesBoth(row, filter)) continue;
    wins += count(row.wins);
    losses += count(row.losses);
  }
  return { wins, losses };
}

/** The character's win rate per build over the rows in the ascension range; builds with counted runs only. */
export function characterWinrateByVersion(winrates: readonly CommunityWinrateRow[] | null, filter: LocalFilter, character: string): VersionWinrateFigure[] {
  const sums = new Map<string, { wins: number; total: number }>();
  for (const row of winrates ?? []) {
    const version = typeof row.build_id === "string" ? row.build_id : "";
    if (!version || !ascensionInRange(row, filter)) continue;
    const counted = countedResults(row, filter);
    const acc = sums.get(version) ?? { wins: 0, total: 0 };
    acc.wins += counted.wins;
    acc.total += counted.wins + counted.losses + counted.abandons;
    sums.set(version, acc);
  }
  return [...sums]
    .filter(([, s]) => s.total > 0)
    .map(([version, s]) => ({ character, version, winrate: rate(s.wins, s.total), runs: s.total }));
}
