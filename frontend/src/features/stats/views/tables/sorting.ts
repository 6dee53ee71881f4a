/**
 * Sorting and colouring rules shared by the four statistics tables. Kept apart
 * from the components so the orders can be checked without rendering.
 */

export type SortDirection = "asc" | "desc";

/**
 * How a column compares: texts by the interface language's collation, numbers
 * by value, and deviations by their size alone, so the strongest outliers in
 * either direction come first when sorting descending.
 */
export type SortKind = "text" | "number" | "magnitude";

export type SortValue = string | number | null | undefined;

export interface SortState {
  column: string;
  direction: SortDirection;
}

/** A click on the current column flips it; a click on another column makes it current, largest first. */
export function nextSort(current: SortState, column: string): SortState {
  if (current.column === column) return { column, direction: current.direction === "asc" ? "desc" : "asc" };
  return { column, direction: "desc" };
}

function asNumber(value: SortValue): number {
  return typeof value === "number" && Number.isFinite(value) ? value : 0;
}

/** Ascending comparison of two sort values of one kind; a missing number counts as 0. */
export function compareSortValues(a: SortValue, b: SortValue, kind: SortKind, collator: Intl.Collator): number {
  if (kind === "text") return collator.compare(String(a ?? ""), String(b ?? ""));
  if (kind === "magnitude") return Math.abs(asNumber(a)) - Math.abs(asNumber(b));
  return asNumber(a) - asNumber(b);
}

/** A sorted copy; rows with equal keys keep the order they came in, in both directions. */
export function sortRows<R>(
  rows: readonly R[],
  value: (row: R) => SortValue,
  kind: SortKind,
  direction: SortDirection,
  collator: Intl.Collator = new Intl.Collator(),
): R[] {
  const sign = direction === "asc" ? 1 : -1;
  const keyed = rows.map((row) => ({ row, key: value(row) }));
  keyed.sort((x, y) => sign * compareSortValues(x.key, y.key, kind, collator));
  return keyed.map((k) => k.row);
}

/**
 * Tone of a deviation or a difference between an entry and its base: clearly
 * above (more than +1 point), clearly below (less than −1) or about level.
 */
export type Tone = "up" | "down" | "level";

export function deviationTone(value: number): Tone {
  if (value > 1) return "up";
  if (value < -1) return "down";
  return "level";
}

/** Tone by sign alone, for deltas where any lead counts. */
export function signTone(value: number): Tone {
  if (value > 0) return "up";
  if (value < 0) return "down";
  return "level";
}

export const TONE_TEXT_CLASS: Readonly<Record<Tone, string>> = {
  up: "text-emerald-400",
  down: "text-red-400",
  level: "text-yellow-400",
};
