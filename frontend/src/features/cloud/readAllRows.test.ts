import { describe, expect, it } from "vitest";
import { readPages, type PageAnswer } from "./readAllRows";

/**
 * A table of `total` rows (their numbers) behind a service that hands out at
 * most `cap` rows an answer, counting them or not; every range asked is noted.
 */
function service(total: number, { cap = 1000, counts = true } = {}) {
  const asked: [number, number][] = [];
  const page = async (from: number, to: number): Promise<PageAnswer> => {
    asked.push([from, to]);
    const end = Math.min(total, from + cap);
    return { data: Array.from({ length: Math.max(0, end - from) }, (_, i) => from + i), error: null, count: counts ? total : null };
  };
  return { page, asked };
}

describe("readPages under its row bound", () => {
  // A bound of 2000 rows: two pages of the 1000 rows asked at a time.
  it.each<[string, number, number, boolean, number, { cap?: number; counts?: boolean }]>([
    ["more rows than the bound, counted", 2500, 2000, false, 2, {}],
    ["more rows than the bound, uncounted", 2500, 2000, false, 2, { counts: false }],
    // Without a count nothing tells whether a row follows the last one the bound lets in.
    ["as many rows as the bound, uncounted", 2000, 2000, false, 2, { counts: false }],
    ["as many rows as the bound, counted", 2000, 2000, true, 2, {}],
    ["fewer rows than the bound, uncounted", 1500, 1500, true, 3, { counts: false }],
    // A service that answers more than the page asked for still gives no more than the bound.
    ["more rows than the bound in one answer", 2500, 2000, false, 1, { cap: 5000 }],
  ])("%s: %i rows read as %i, whole: %s, in %i requests", async (_, total, kept, whole, requests, options) => {
    const { page, asked } = service(total, options);
    const read = await readPages<number>(page, 2000);
    expect(read.rows).toEqual(Array.from({ length: kept }, (_, i) => i));
    expect(read.error === null).toBe(whole);
    if (!whole) expect(read.error?.message).toMatch(/2000 rows/);
    expect(asked).toHaveLength(requests);
  });
});
