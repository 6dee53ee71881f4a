/**
 * How much more common something was among won runs than among lost ones: the share of
 * won runs minus the share of lost runs, in points. Null while either group is empty:
 * against no won (or no lost) run every entry would read its other share as its lead,
 * which says nothing about winning.
 */
export function shareDelta(inWins: number, inLosses: number, wonRuns: number, lostRuns: number): number | null {
  return wonRuns > 0 && lostRuns > 0 ? inWins - inLosses : null;
}
