/** Histogram helpers shared by the HP, duration and deck-size distributions. */

import { rescaleFactor } from "../shared/series";
import { runCount, type CommunityRows, type LooseNumber } from "./community";

/** The start of the bucket of `size` that holds `value`. */
export function bucketStart(value: number, size: number): number {
  return Math.floor(value / size) * size;
}

/** "40-49" style labels; a bucket of one value is the value alone. */
export function rangeLabel(start: number, end: number | null, format: (n: number) => string = String): string {
  return end === null || end === start ? format(start) : `${format(start)}-${format(end)}`;
}

/** Adds `amount` to a map entry, creating it at 0. */
export function addTo<K>(map: Map<K, number>, key: K, amount: number): void {
  map.set(key, (map.get(key) ?? 0) + amount);
}

/** The mean of `values` weighted by `weights`, or null when nothing weighs. */
export function weightedMean(pairs: Iterable<readonly [value: number, weight: number]>): number | null {
  let sum = 0;
  let weight = 0;
  for (const [v, w] of pairs) {
    sum += v * w;
    weight += w;
  }
  return weight > 0 ? sum / weight : null;
}

/**
 * The community's runs per bucket, and the factor that brings them to the
 * player's number of runs. The factor is 0 when either side has no runs, and
 * then the community stays out of the chart. Rows `bucketOf` cannot place are
 * left out of the total too.
 */
export function communityBuckets<R extends { run_count?: LooseNumber }>(
  rows: CommunityRows<R>,
  bucketOf: (row: R) => number | null,
  personalRuns: number,
): { runs: Map<number, number>; factor: number } {
  const runs = new Map<number, number>();
  let total = 0;
  for (const row of rows ?? []) {
    const bucket = bucketOf(row);
    if (bucket === null) continue;
    const n = runCount(row);
    addTo(runs, bucket, n);
    total += n;
  }
  return { runs, factor: rescaleFactor(personalRuns, total) };
}
