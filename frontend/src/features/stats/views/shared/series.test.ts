import { describe, expect, it } from "vitest";
import { tickInterval } from "./axis";
import { movingAverage, percentOf, rescaleFactor } from "./series";

describe("series helpers", () => {
  it.each([
    [[1, 2, 3, 4, 5], 1, [1.5, 2, 3, 4, 4.5]],
    [[10, null, 30], 1, [10, null, 30]],
    [[2, 4, 6, 8], 2, [4, 5, 5, 6]],
    [[], 1, []],
  ])("averages %j over %i neighbours", (values, radius, expected) => {
    expect(movingAverage(values, radius)).toEqual(expected);
  });

  it("rescales only when both sides have runs", () => {
    expect(rescaleFactor(10, 1000)).toBe(0.01);
    expect(rescaleFactor(0, 1000)).toBe(0);
    expect(rescaleFactor(10, 0)).toBe(0);
  });

  it("gives 0 for a share of nothing", () => {
    expect(percentOf(1, 4)).toBe(25);
    expect(percentOf(3, 0)).toBe(0);
  });
});

describe("axis label step", () => {
  it.each([
    [0, 12, 0],
    [12, 12, 0],
    [13, 12, 1],
    [4638, 12, 386],
  ])("%i points with at most %i labels skip %i between labels", (points, max, step) => {
    expect(tickInterval(points, max)).toBe(step);
    expect(Math.ceil(points / (step + 1))).toBeLessThanOrEqual(Math.max(max, 1));
  });
});
