/** Small numeric helpers shared by the distribution charts. */

/** The factor that brings community counts to the personal total; 0 when either total is 0. */
export function rescaleFactor(personalRuns: number, communityRuns: number): number {
  return personalRuns > 0 && communityRuns > 0 ? personalRuns / communityRuns : 0;
}

/**
 * Moving average: each bucket becomes the mean of itself and up to `radius`
 * neighbours on each side that exist. Missing values (null) are skipped and stay null.
 */
export function movingAverage(values: readonly (number | null)[], radius: number): (number | null)[] {
  return values.map((value, i) => {
    if (value === null) return null;
    let sum = 0;
    let count = 0;
    for (let j = Math.max(0, i - radius); j <= Math.min(values.length - 1, i + radius); j++) {
      const v = values[j];
      if (v !== null && v !== undefined) {
        sum += v;
        count += 1;
      }
    }
    return count > 0 ? sum / count : null;
  });
}

/** part / whole × 100, or 0 when the whole is 0 (no NaN or Infinity reaches a view). */
export function percentOf(part: number, whole: number): number {
  return whole > 0 ? (part / whole) * 100 : 0;
}
