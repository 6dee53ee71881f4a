/**
 * Community rows as the hosted service hands them over. Every field may be
 * missing or null, and numeric columns can arrive as decimal text, so the
 * derivations read them only through `num`, `str` and `runCount`.
 */

import { looseNumber } from "../shared/looseValues";

/**
 * A numeric column: a number or a decimal text. Typed as unknown because the rows
 * come from the service unchecked; `num` reads them.
 */
export type LooseNumber = unknown;

export interface CommunityDeathRow {
  name?: unknown;
  killed_by?: unknown;
  death_count?: LooseNumber;
  last_act?: unknown;
  killed_by_type?: unknown;
}

export interface CommunityDamageRow {
  name?: unknown;
  encounter_count?: LooseNumber;
  total_damage?: LooseNumber;
  avg_damage?: LooseNumber;
}

export interface CommunityDeathHpRow {
  final_max_hp?: LooseNumber;
  run_count?: LooseNumber;
}

export interface CommunityHpByActRow {
  act_index?: LooseNumber;
  result?: unknown;
  avg_hp?: LooseNumber;
  run_count?: LooseNumber;
}

export interface CommunityGoldRow {
  act_index?: LooseNumber;
  result?: unknown;
  avg_gained?: LooseNumber;
  avg_spent?: LooseNumber;
  avg_lost?: LooseNumber;
  avg_stolen?: LooseNumber;
  run_count?: LooseNumber;
}

export interface CommunityRunDurationRow {
  run_time_minutes?: LooseNumber;
  /** Seconds. */
  run_time?: LooseNumber;
  run_count?: LooseNumber;
}

export interface CommunityDeckSizeRow {
  deck_size?: LooseNumber;
  result?: unknown;
  run_count?: LooseNumber;
}

/** Community rows as a view receives them: absent while the user does not compare. */
export type CommunityRows<T> = readonly T[] | null | undefined;

/** Numbers and texts are read the same way in every view folder. */
export { looseNumber as num, looseText as str } from "../shared/looseValues";

/** A row's run count; a row without one stands for a single run. */
export function runCount(row: { run_count?: LooseNumber }): number {
  return looseNumber(row.run_count) ?? 1;
}

/** Rounds to one decimal, the precision the charts show averages with. */
export function round1(value: number): number {
  return Math.round(value * 10) / 10;
}
