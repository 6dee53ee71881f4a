/**
 * A fixed step between the labels of a category axis. Left to itself the chart library
 * measures every label's text to decide which fit, one layout read per label: with a day
 * per point (thousands of days) that took seconds. A fixed step measures nothing.
 */
export function tickInterval(points: number, maxLabels: number): number {
  return points <= maxLabels ? 0 : Math.ceil(points / maxLabels) - 1;
}

/**
 * For a grid of horizontal lines only. The chart library works out the vertical lines'
 * places even when it does not draw them, measuring every category's label on the way;
 * answering none spares that.
 */
export const noVerticalLines = (): number[] => [];
