// Figures of the global community page, regrouped from the rows the service sent
// by the filters the page applies itself.
import type { AscensionStatRow, CharacterAscensionStatRow, EncounterDamageRow, KilledByRow, RelicStatRow } from "../../stats/types";
import type { DeckSizeInput } from "../../stats/views/runCharts/deckSize";
import type { CommunityCharacterRow, CommunityDamageRow, CommunityDeathRow, CommunityOverview, CommunityRelicRow, CommunityWinrateRow } from "../data";
import {
  ascensionInRange,
  count,
  countedResults,
  numberOrNull,
  rate,
  rateText,
  selectedCharacter,
  versionMatches,
  type FilterableRow,
  type LocalFilter,
} from "./localFilters";

/** A bar of the character chart: the community's rate and the runs behind it. */
export interface CharacterWinrateFigure {
  character: string;
  winrate: number;
  runs: number;
}

/** A point of the version chart: one character in one build. */
export interface VersionWinrateFigure {
  character: string;
  version: string;
  winrate: number;
  total?: number;
  runs?: number;
}

/** A relic row of the relic table, summed over characters, with the columns the table reads. */
export interface RelicFigure extends RelicStatRow {
  losses_with: number;
  winrate_with: number;
}

const textOf = (value: unknown): string => (typeof value === "string" ? value : "");

/** Adds into the entry of `key`, creating it first; entries keep the order their keys were first met. */
function sumInto<K, A>(sums: Map<K, A>, key: K, empty: () => A, add: (acc: A) => void): void {
  let acc = sums.get(key);
  if (!acc) {
    acc = empty();
    sums.set(key, acc);
  }
  add(acc);
}

/**
 * The key figures: the overview as read while no filter is active; otherwise the
 * counted results of the win-rate rows that pass the filters, with the average
 * ascension (and run time) kept from the overview.
 */
export function filteredOverview(
  overview: CommunityOverview | null,
  winrates: readonly CommunityWinrateRow[] | null,
  filter: LocalFilter,
  active: boolean,
): CommunityOverview | null {
  if (!active) return overview;
  let wins = 0;
  let losses = 0;
  let abandons = 0;
  for (const row of winrates ?? []) {
    if (!selectedCharacter(row, filter) || !ascensionInRange(row, filter) || !versionMatches(row, filter)) continue;
    const counted = countedResults(row, filter);
    wins += counted.wins;
    losses += counted.losses;
    abandons += counted.abandons;
  }
  const total = wins + losses + abandons;
  return {
    avg_run_time_ms: overview?.avg_run_time_ms ?? 0,
    avg_ascension: overview?.avg_ascension ?? 0,
    total_runs: total,
    total_wins: wins,
    total_losses: losses,
    total_abandons: abandons,
    global_winrate: rateText(wins, total),
  };
}

/** Win rate per character over the rows passing character, ascension and build; most runs first. */
export function winrateByCharacter(winrates: readonly CommunityWinrateRow[] | null, filter: LocalFilter): CharacterWinrateFigure[] {
  const sums = new Map<string, { wins: number; total: number }>();
  for (const row of winrates ?? []) {
    if (!selectedCharacter(row, filter) || !ascensionInRange(row, filter) || !versionMatches(row, filter)) continue;
    sumInto(sums, textOf(row.character), () => ({ wins: 0, total: 0 }), (acc) => {
      acc.wins += count(row.wins);
      acc.total += count(row.total_runs);
    });
  }
  return [...sums]
    .map(([character, s]) => ({ character, winrate: rate(s.wins, s.total), runs: s.total }))
    .sort((a, b) => b.runs - a.runs);
}

/** Win rate per character and build over the rows passing character and ascension; builds with counted runs only. */
export function winrateByVersion(winrates: readonly CommunityWinrateRow[] | null, filter: LocalFilter): VersionWinrateFigure[] {
  const sums = new Map<string, { character: string; version: string; wins: number; total: number }>();
  for (const row of winrates ?? []) {
    const version = textOf(row.build_id);
    if (!version || !selectedCharacter(row, filter) || !ascensionInRange(row, filter)) continue;
    const character = textOf(row.character);
    const counted = countedResults(row, filter);
    sumInto(sums, JSON.stringify([character, version]), () => ({ character, version, wins: 0, total: 0 }), (acc) => {
      acc.wins += counted.wins;
      acc.total += counted.wins + counted.losses + counted.abandons;
    });
  }
  return [...sums.values()]
    .filter((s) => s.total > 0)
    .map((s) => ({ character: s.character, version: s.version, winrate: rate(s.wins, s.total), total: s.total }));
}

export interface AscensionFigures {
  byAscension: AscensionStatRow[];
  byCharacterAscension: CharacterAscensionStatRow[];
  /** The comparison line: every character's rows of the chosen build. */
  community: CommunityWinrateRow[];
}

/** Win rate per ascension, and per character and ascension, over the rows passing character and build; ascending. */
export function winrateByAscension(winrates: readonly CommunityWinrateRow[] | null, filter: LocalFilter): AscensionFigures {
  const levels = new Map<number, { wins: number; total: number }>();
  const pairs = new Map<string, { character: string; ascension: number; wins: number; total: number }>();
  const community: CommunityWinrateRow[] = [];
  for (const row of winrates ?? []) {
    if (!versionMatches(row, filter)) continue;
    community.push(row);
    const ascension = numberOrNull(row.ascension);
    if (ascension === null || !selectedCharacter(row, filter)) continue;
    const wins = count(row.wins);
    const total = count(row.total_runs);
    const character = textOf(row.character);
    sumInto(levels, ascension, () => ({ wins: 0, total: 0 }), (acc) => {
      acc.wins += wins;
      acc.total += total;
    });
    sumInto(pairs, JSON.stringify([character, ascension]), () => ({ character, ascension, wins: 0, total: 0 }), (acc) => {
      acc.wins += wins;
      acc.total += total;
    });
  }
  const byAscension = [...levels]
    .filter(([, s]) => s.total > 0)
    .map(([ascension, s]) => ({ ascension, wins: s.wins, total: s.total, winrate: rate(s.wins, s.total) }))
    .sort((a, b) => a.ascension - b.ascension);
  const byCharacterAscension = [...pairs.values()]
    .filter((s) => s.total > 0)
    .map((s) => ({ character: s.character, ascension: s.ascension, wins: s.wins, total: s.total, winrate: rate(s.wins, s.total) }))
    .sort((a, b) => a.ascension - b.ascension);
  return { byAscension, byCharacterAscension, community };
}

/** Wins and losses of the chosen characters: the denominators of the relic table's "in wins" and "in losses". */
export function relicTotals(winrates: readonly CommunityWinrateRow[] | null, filter: LocalFilter): { wins: number; losses: number } {
  let wins = 0;
  let losses = 0;
  for (const row of winrates ?? []) {
    if (!selectedCharacter(row, filter)) continue;
    wins += count(row.wins);
    losses += count(row.losses);
  }
  return { wins, losses };
}

/** Rows passing every test of `tests`; a page without the character filter leaves that test out. */
export type RowTest = (row: FilterableRow, filter: LocalFilter) => boolean;
export const ALL_TESTS: readonly RowTest[] = [selectedCharacter, ascensionInRange, versionMatches];
export const WITHOUT_CHARACTER: readonly RowTest[] = [ascensionInRange, versionMatches];

const passes = (row: FilterableRow, filter: LocalFilter, tests: readonly RowTest[]) => tests.every((test) => test(row, filter));

/** The killers of the rows passing the tests, as the causes-of-death chart reads them; an unknown killer is never shown. */
export function deathFigures(rows: readonly CommunityDeathRow[] | null, filter: LocalFilter, tests: readonly RowTest[] = ALL_TESTS): KilledByRow[] {
  return (rows ?? [])
    .filter((row) => textOf(row.killed_by) !== "" && row.killed_by !== "UNKNOWN" && passes(row, filter, tests))
    .map((row) => ({
      name: textOf(row.killed_by),
      encounter_type: textOf(row.killed_by_type),
      count: count(row.death_count),
      character: textOf(row.character),
      last_act: textOf(row.last_act),
    }));
}

/**
 * Deck sizes are not split by ascension: only the character and the build narrow
 * them. The rows ({deck_size, result, run_count}) go to the chart as they are.
 */
export function deckSizeFigures(rows: readonly CommunityCharacterRow[] | null, filter: LocalFilter, withCharacter = true): DeckSizeInput[] {
  return (rows ?? []).filter((row) => (!withCharacter || selectedCharacter(row, filter)) && versionMatches(row, filter)) as DeckSizeInput[];
}

/** Damage per encounter summed over the rows passing the tests; type and monsters of the first row; highest average first. */
export function damageFigures(rows: readonly CommunityDamageRow[] | null, filter: LocalFilter, tests: readonly RowTest[] = ALL_TESTS): EncounterDamageRow[] {
  const sums = new Map<string, { encounterType: string; monsterIds: string[]; damage: number; encounters: number }>();
  for (const row of rows ?? []) {
    const name = textOf(row.name);
    if (!name || !passes(row, filter, tests)) continue;
    sumInto(
      sums,
      name,
      () => ({
        encounterType: textOf(row.encounter_type),
        monsterIds: Array.isArray(row.monster_ids) ? row.monster_ids.filter((id): id is string => typeof id === "string") : [],
        damage: 0,
        encounters: 0,
      }),
      (acc) => {
        acc.damage += count(row.total_damage);
        acc.encounters += count(row.encounter_count);
      },
    );
  }
  return [...sums]
    .map(([name, s]) => ({
      name,
      encounter_type: s.encounterType,
      monster_ids: s.monsterIds,
      total_damage: s.damage,
      encounter_count: s.encounters,
      avg_damage: s.encounters > 0 ? s.damage / s.encounters : 0,
    }))
    .sort((a, b) => (b.avg_damage ?? 0) - (a.avg_damage ?? 0));
}

function relicFigure(relicId: string, runs: number, wins: number, losses: number): RelicFigure {
  return {
    relic_id: relicId,
    character: "",
    count: runs,
    runs_with: runs,
    wins_with: wins,
    losses_with: losses,
    winrate_with: Number(rate(wins, runs).toFixed(2)),
  };
}

const byRunsWith = (a: RelicFigure, b: RelicFigure) => b.runs_with - a.runs_with;

/** The relic rows of the chosen characters summed per relic; most runs with the relic first. */
export function relicFigures(rows: readonly CommunityRelicRow[] | null, filter: LocalFilter): RelicFigure[] {
  const sums = new Map<string, { runs: number; wins: number; losses: number }>();
  for (const row of rows ?? []) {
    const relicId = textOf(row.relic_id);
    if (!relicId || !selectedCharacter(row, filter)) continue;
    sumInto(sums, relicId, () => ({ runs: 0, wins: 0, losses: 0 }), (acc) => {
      acc.runs += count(row.runs_with);
      acc.wins += count(row.wins_with);
      acc.losses += count(row.losses_with);
    });
  }
  return [...sums].map(([relicId, s]) => relicFigure(relicId, s.runs, s.wins, s.losses)).sort(byRunsWith);
}

/** A character's relic rows as they came (the service already kept one character), with their win rate; most runs first. */
export function characterRelicFigures(rows: readonly CommunityRelicRow[] | null): RelicFigure[] {
  return (rows ?? [])
    .filter((row) => textOf(row.relic_id) !== "")
    .map((row) => relicFigure(textOf(row.relic_id), count(row.runs_with), count(row.wins_with), count(row.losses_with)))
    .sort(byRunsWith);
}
