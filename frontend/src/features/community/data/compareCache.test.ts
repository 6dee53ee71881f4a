import { beforeEach, describe, expect, it } from "vitest";
import {
  COMPARE_CACHE_KEY,
  COMPARE_CACHE_MAX,
  getCompareCacheEntry,
  isCompareEntryCurrent,
  putCompareCacheEntry,
  readCompareCache,
} from "./compareCache";
import { cacheBudget } from "../../../lib/storedCaches";
import { partial, whole } from "./read";
import type { CompareData } from "./types";

const data = (n: number) => ({ overview: { total_runs: n } }) as unknown as CompareData;
const keys = () => readCompareCache().map((e) => e.key);

beforeEach(() => localStorage.clear());

describe("compare cache", () => {
  it("keeps the 30 most recently used filters, so using one saves it from being dropped", () => {
    for (let i = 0; i < COMPARE_CACHE_MAX; i++) putCompareCacheEntry(`k${i}`, whole(data(i)), "t1");
    expect(keys()).toHaveLength(30);
    expect(keys()[0]).toBe("k29");

    expect(getCompareCacheEntry("k0")?.data).toEqual(data(0));
    expect(keys().slice(0, 2)).toEqual(["k0", "k29"]);
    putCompareCacheEntry("k30", whole(data(30)), "t1");
    expect(keys()).toHaveLength(30);
    expect(keys()).toContain("k0");
    expect(keys()).not.toContain("k1");
    expect(readCompareCache()).toHaveLength(30);
  });

  it("stores as many of the most recently used entries as its budget holds, leaving out one that alone would not fit", () => {
    const budget = cacheBudget(COMPARE_CACHE_KEY);
    // Entries of about a quarter of the budget, and one larger than it.
    const sized = (n: number, share: number) => ({ overview: { total_runs: n }, deaths: [{ killed_by: "x".repeat(Math.round(budget * share)) }] }) as unknown as CompareData;
    for (let i = 0; i < 6; i++) putCompareCacheEntry(`k${i}`, whole(sized(i, 0.24)), "t1");
    putCompareCacheEntry("huge", whole(sized(9, 1.1)), "t1");
    expect(localStorage.getItem(COMPARE_CACHE_KEY)!.length).toBeLessThanOrEqual(budget);
    expect(keys()).toEqual(["k5", "k4", "k3", "k2"]);
  });

  it("replaces a filter's entry in front, keeping its refresh time unless a new one is given", () => {
    putCompareCacheEntry("a", whole(data(1)), "t1");
    putCompareCacheEntry("b", whole(data(2)), null);
    putCompareCacheEntry("a", whole(data(3)));
    expect(readCompareCache()).toEqual([
      { key: "a", lastRefreshedAt: "t1", data: data(3) },
      { key: "b", lastRefreshedAt: null, data: data(2) },
    ]);
    putCompareCacheEntry("a", whole(data(4)), "t2");
    expect(readCompareCache()[0]).toEqual({ key: "a", lastRefreshedAt: "t2", data: data(4) });
    expect(getCompareCacheEntry("missing")).toBeNull();
  });

  it("stores nothing of data a failed read went into, and leaves the filter's whole entry as it was", () => {
    putCompareCacheEntry("a", whole(data(1)), "t1");
    putCompareCacheEntry("a", partial(data(2)), "t2");
    putCompareCacheEntry("b", partial(data(3)), "t2");
    expect(readCompareCache()).toEqual([{ key: "a", lastRefreshedAt: "t1", data: data(1) }]);
  });

  it.each([["not JSON", "{oops"], ["not a list", '{"key":"a"}'], ["entries of the wrong shape", '[1, {"key": 2, "data": {}}, null]']])(
    "reads a stored value that is %s as empty",
    (_name, stored) => {
      localStorage.setItem(COMPARE_CACHE_KEY, stored);
      expect(readCompareCache()).toEqual([]);
      expect(getCompareCacheEntry("a")).toBeNull();
    },
  );

  it.each<[string | null, string | null, boolean]>([
    ["t1", "t1", true],
    ["t1", "t2", false],
    [null, "t1", false],
    ["t1", null, false],
    [null, null, false],
  ])("counts an entry of %s as current under the service's %s: %s", (cached, service, current) => {
    const entry = { key: "a", lastRefreshedAt: cached, data: data(1) };
    expect(isCompareEntryCurrent(entry, { last_refreshed_at: service, total_runs: 0, total_contributors: 0 })).toBe(current);
  });
});
