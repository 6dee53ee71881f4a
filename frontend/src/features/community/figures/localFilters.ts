// The community pages read aggregates that the service keeps per game mode and
// player count only; every other filter of the page is applied here, row by row.
import { compareVersionsDesc } from "../../../i18n";
import type { AscensionRange, RunFilterState } from "../../runs/filters";
import type { CommunityFilter } from "../data";
import { boundValue } from "../data/filters";

/** The page filters that work on the rows received. */
export interface LocalFilter {
  /** Characters to keep; empty keeps all. */
  characters: readonly string[];
  /** Results counted ("win", "loss", "abandon"); empty counts all. */
  results: readonly string[];
  ascension: AscensionRange | null;
  version: string | null;
}

/** The columns the row tests read; service rows may miss any of them. */
export interface FilterableRow {
  character?: unknown;
  ascension?: unknown;
  build_id?: unknown;
}

export interface CountedRow {
  wins?: unknown;
  losses?: unknown;
  abandons?: unknown;
}

/** A count from the service (a number or a numeric text); anything else, negatives included, is 0. */
export function count(value: unknown): number {
  const n = typeof value === "number" ? value : typeof value === "string" && value.trim() !== "" ? Number(value) : Number.NaN;
  return Number.isFinite(n) && n > 0 ? n : 0;
}

/** A finite number from the service, or null. */
export function numberOrNull(value: unknown): number | null {
  const n = typeof value === "number" ? value : typeof value === "string" && value.trim() !== "" ? Number(value) : Number.NaN;
  return Number.isFinite(n) ? n : null;
}

export function localFilterOf(filter: Pick<RunFilterState, "characters" | "results" | "ascension" | "build_version">): LocalFilter {
  return { characters: filter.characters, results: filter.results, ascension: filter.ascension, version: filter.build_version };
}

const firstMode = (filter: Pick<RunFilterState, "game_mode">): string | null => filter.game_mode[0] || null;

/**
 * What the service filters the base data by: the first chosen game mode and the
 * player count, each only when set, and on a character's page that character.
 */
export function baseFilterOf(filter: Pick<RunFilterState, "game_mode" | "player_count">, character?: string): CommunityFilter {
  const base: CommunityFilter = {};
  const mode = firstMode(filter);
  if (mode) base.game_mode = mode;
  if (filter.player_count) base.player_count = filter.player_count;
  if (character) base.character = character;
  return base;
}

/** The filter of a character page's card and relic reads: mode, players, ascension and build, each only when set. */
export function characterReadFilterOf(filter: Pick<RunFilterState, "game_mode" | "player_count" | "ascension" | "build_version">): CommunityFilter {
  const local: CommunityFilter = {};
  const mode = firstMode(filter);
  if (mode) local.game_mode = mode;
  if (filter.player_count) local.player_count = filter.player_count;
  if (filter.ascension) local.ascension = filter.ascension;
  if (filter.build_version) local.build_version = filter.build_version;
  return local;
}

export function selectedCharacter(row: FilterableRow, filter: LocalFilter): boolean {
  return filter.characters.length === 0 || (typeof row.character === "string" && filter.characters.includes(row.character));
}

export function ascensionInRange(row: FilterableRow, filter: LocalFilter): boolean {
  if (!filter.ascension) return true;
  const min = boundValue(filter.ascension.min);
  const max = boundValue(filter.ascension.max);
  const ascension = numberOrNull(row.ascension);
  // A row without an ascension cannot be placed inside a range.
  if (ascension === null) return min === undefined && max === undefined;
  return (min === undefined || ascension >= min) && (max === undefined || ascension <= max);
}

export function versionMatches(row: FilterableRow, filter: LocalFilter): boolean {
  return !filter.version || row.build_id === filter.version;
}

export interface Results {
  wins: number;
  losses: number;
  abandons: number;
}

/** A row's wins, losses and abandons, each counted only when no result is chosen or that result is. */
export function countedResults(row: CountedRow, filter: LocalFilter): Results {
  const counts = (result: string) => filter.results.length === 0 || filter.results.includes(result);
  return {
    wins: counts("win") ? count(row.wins) : 0,
    losses: counts("loss") ? count(row.losses) : 0,
    abandons: counts("abandon") ? count(row.abandons) : 0,
  };
}

/** The ascension levels the win rates know, ascending: the stops of the ascension slider. */
export function ascensionValues(rows: readonly FilterableRow[] | null): number[] {
  const levels = new Set<number>();
  for (const row of rows ?? []) {
    const level = numberOrNull(row.ascension);
    if (level !== null) levels.add(level);
  }
  return [...levels].sort((a, b) => a - b);
}

/** The game builds the win rates know, newest first. */
export function versionsOf(rows: readonly FilterableRow[] | null): string[] {
  const versions = new Set<string>();
  for (const row of rows ?? []) if (typeof row.build_id === "string" && row.build_id !== "") versions.add(row.build_id);
  return [...versions].sort(compareVersionsDesc);
}

/** wins ÷ total × 100, or 0 without runs. */
export function rate(wins: number, total: number): number {
  return total > 0 ? (wins / total) * 100 : 0;
}

/** A win rate as the service writes it: two decimals, "0" without runs. */
export function rateText(wins: number, total: number): string {
  return total > 0 ? rate(wins, total).toFixed(2) : "0";
}
