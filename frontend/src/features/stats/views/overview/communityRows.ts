/**
 * Community rows arrive from the hosted service as its tables and procedures
 * return them: counts can be numbers or numeric texts, and a row may name its
 * run count `total_runs` or `total`. Everything here reads them defensively so a
 * malformed row counts as nothing instead of turning a chart into NaN.
 */

import { looseCount } from "../shared/looseValues";

/** What a row may hold where a count belongs; anything but a number or a numeric text counts 0. */
export type CountValue = unknown;

/**
 * Win rates by character or by ascension, as the community winrates rows give
 * them. Fields are typed loosely so untyped service rows can be handed in as they are.
 */
export interface CommunityWinrateRow {
  character?: unknown;
  ascension?: unknown;
  wins?: CountValue;
  total_runs?: CountValue;
  total?: CountValue;
}

/** One community day: `day` is "YYYY-MM-DD". */
export interface CommunityDailyRow {
  day?: unknown;
  wins?: CountValue;
  total_runs?: CountValue;
}

/** A non-negative finite count, or 0: read the same way in every view folder. */
export { looseCount as countOf } from "../shared/looseValues";

/** The row's run count: `total_runs` when present, else `total`. */
export function runsOf(row: { total_runs?: CountValue; total?: CountValue }): number {
  return looseCount(row.total_runs ?? row.total);
}

export interface Tally {
  wins: number;
  runs: number;
}

export function addTally<K>(map: Map<K, Tally>, key: K, wins: number, runs: number): void {
  const tally = map.get(key);
  if (tally) {
    tally.wins += wins;
    tally.runs += runs;
  } else {
    map.set(key, { wins, runs });
  }
}

/** wins / runs × 100, or null when there are no runs (a rate of nothing is not 0 %). */
export function tallyRate(tally: Tally | undefined): number | null {
  return tally && tally.runs > 0 ? (tally.wins / tally.runs) * 100 : null;
}

/** Finite numbers only; null, undefined, NaN and ±Infinity become null. */
export function finiteOrNull(value: number | null | undefined): number | null {
  return typeof value === "number" && Number.isFinite(value) ? value : null;
}

/** Byte-wise text order, as the backend sorts its keys. */
export function compareText(a: string, b: string): number {
  return a < b ? -1 : a > b ? 1 : 0;
}
