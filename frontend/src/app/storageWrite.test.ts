import { beforeEach, describe, expect, it, vi } from "vitest";
import { fillStorageWithLog, STORAGE_QUOTA } from "../test/fullStorage";
import { LOG_STORAGE_KEY, MAX_LOG_CHARS, getLogs, reloadLogsFromStorage, type LogEntry } from "./logStore";
import { CACHE_BUDGETS, COMMUNITY_STATS_STORE_KEY, COMPARE_CACHE_KEY, cacheBudget } from "../lib/storedCaches";
import { writeCache, writeStored } from "./storageWrite";

const UPLOADED = "zorv_uploaded_runs";

const storedLog = () => localStorage.getItem(LOG_STORAGE_KEY);
// The community caches fill what the log at its cap leaves.
const fullStorage = () => fillStorageWithLog({ besides: STORAGE_QUOTA - MAX_LOG_CHARS });

describe("writeStored on a full storage", () => {
  beforeEach(() => {
    localStorage.clear();
    reloadLogsFromStorage();
    vi.spyOn(console, "error").mockImplementation(() => {});
  });

  it("stores the value, the log giving way: it keeps its newest entries, in storage as in memory", () => {
    const entries = fullStorage();
    const session = JSON.stringify({ access_token: "a".repeat(800), user: { id: "u1" } });
    expect(writeStored("sb-127-auth-token", session)).toBe(true);
    expect(localStorage.getItem("sb-127-auth-token")).toBe(session);

    const kept = JSON.parse(storedLog()!) as unknown[];
    expect(kept.length).toBeGreaterThan(0);
    expect(kept).toEqual(entries.slice(-kept.length));
    expect(getLogs()).toEqual(kept);
    expect(console.error).not.toHaveBeenCalled();
  });

  it.each([
    ["a cache, which never makes room", COMMUNITY_STATS_STORE_KEY, () => writeCache(COMMUNITY_STATS_STORE_KEY, "small"), 1],
    ["a value that would not fit even without the log", "zorv_value", () => writeStored("zorv_value", "x".repeat(STORAGE_QUOTA)), 2],
  ])("keeps the log for %s", (_name, key, write, tries) => {
    const newest = fullStorage().at(-1)!;
    for (let i = 0; i < tries; i++) expect(write()).toBe(false);
    expect(localStorage.getItem(key)).toBeNull();
    const kept = JSON.parse(storedLog()!) as LogEntry[];
    expect(kept.some((e) => e.message === newest.message)).toBe(true);
    // A refusal is logged once, however often the page tries.
    const refusals = kept.filter((e) => e.message.startsWith(`Storing ${key} failed`));
    expect(refusals).toHaveLength(1);
  });
});

describe("the caches in local storage", () => {
  beforeEach(() => {
    localStorage.clear();
    reloadLogsFromStorage();
    vi.spyOn(console, "error").mockImplementation(() => {});
  });

  it("stay within their budgets: a longer text is refused and leaves the stored one", () => {
    const budget = cacheBudget(COMPARE_CACHE_KEY);
    expect(writeCache(COMPARE_CACHE_KEY, "x".repeat(budget))).toBe(true);
    expect(writeCache(COMPARE_CACHE_KEY, "y".repeat(budget + 1))).toBe(false);
    expect(localStorage.getItem(COMPARE_CACHE_KEY)).toBe("x".repeat(budget));
    expect(writeCache("zorv_not_a_cache", "x")).toBe(false);
    expect(console.error).not.toHaveBeenCalled();
  });

  it("give way to a value the service cannot give back, the largest first and before the log", () => {
    // The caches at their budgets, the log at its cap, and other values in the rest.
    let caches = 0;
    for (const [key, budget] of Object.entries(CACHE_BUDGETS)) {
      localStorage.setItem(key, "c".repeat(budget));
      caches += key.length + budget;
    }
    const entries = fillStorageWithLog({ besides: STORAGE_QUOTA - MAX_LOG_CHARS - caches });
    const uploaded = JSON.stringify(Array.from({ length: 40_000 }, (_, i) => 1_700_000_000 + i));

    expect(writeStored(UPLOADED, uploaded)).toBe(true);
    expect(localStorage.getItem(UPLOADED)).toBe(uploaded);
    const largest = Object.entries(CACHE_BUDGETS).sort((a, b) => b[1] - a[1])[0]![0];
    expect(Object.keys(CACHE_BUDGETS).filter((key) => localStorage.getItem(key) === null)).toEqual([largest]);
    expect(storedLog()).toBe(JSON.stringify(entries));
    expect(console.error).not.toHaveBeenCalled();
  });
});
