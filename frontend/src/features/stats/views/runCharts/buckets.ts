/** Histogram helpers shared by the HP, duration and deck-size distributions. */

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
