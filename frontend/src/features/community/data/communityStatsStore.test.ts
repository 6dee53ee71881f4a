import { beforeEach, describe, expect, it } from "vitest";
import { cacheBudget } from "../../../lib/storedCaches";
import { COMMUNITY_STATS_STORE_KEY, communityFilterKey, communityStatsStore } from "./communityStatsStore";
import { partial, whole } from "./read";
import { decodeRows } from "./rowCodec";

const meta = (last_refreshed_at: string | null) => ({ last_refreshed_at, total_runs: 10, total_contributors: 2 });
const STANDARD = { game_mode: "standard" };
const store = () => communityStatsStore.getState();

beforeEach(() => {
  localStorage.clear();
  communityStatsStore.setState({ lastRefreshedAt: null, metadata: null, byFilters: {}, byCharacter: {} });
});

describe("communityStatsStore", () => {
  it("keys entries by game mode and player count alone", () => {
    expect(communityFilterKey({ game_mode: "standard", character: "CHARACTER.SILENT", ascension: { min: 3 } })).toBe('{"game_mode":"standard","player_count":null}');
    expect(communityFilterKey({ game_mode: "", player_count: "solo" })).toBe('{"game_mode":null,"player_count":"solo"}');
  });

  it("merges partial entries per filter and per character, and persists only its data", () => {
    store().setEntry(STANDARD, { overview: whole({ total_runs: 1 }) });
    store().setEntry({ ...STANDARD, character: "CHARACTER.DEFECT" }, { winrates: whole([]) });
    store().setCharacterEntry(STANDARD, "CHARACTER.SILENT", { cardPicks: whole([]) });
    store().setCharacterEntry(STANDARD, "CHARACTER.SILENT", { cardCorrelation: whole([]) });
    expect(store().getEntry(STANDARD)).toEqual({ overview: { total_runs: 1 }, winrates: [] });
    expect(store().getEntry({ game_mode: "daily" })).toBeNull();
    expect(store().getCharacterEntry(STANDARD, "CHARACTER.SILENT")).toEqual({ cardPicks: [], cardCorrelation: [] });
    expect(store().getCharacterEntry(STANDARD, "CHARACTER.DEFECT")).toBeNull();

    const saved = JSON.parse(localStorage.getItem(COMMUNITY_STATS_STORE_KEY)!);
    expect(saved).toEqual({
      state: {
        lastRefreshedAt: null,
        metadata: null,
        byFilters: { [communityFilterKey(STANDARD)]: { overview: { total_runs: 1 }, winrates: [] } },
        byCharacter: { [communityFilterKey(STANDARD)]: { "CHARACTER.SILENT": { cardPicks: [], cardCorrelation: [] } } },
      },
      version: 0,
    });
  });

  it("stays within its budget in storage however many filters are browsed, leaving out the filters used longest ago", () => {
    const budget = cacheBudget(COMMUNITY_STATS_STORE_KEY);
    // About a tenth of the budget for each filter: rows of numbers that encode to about 7 characters each.
    const rows = (seed: number) => Array.from({ length: Math.round(budget / 70) }, (_, i) => ({ total_runs: 100_000 + ((i * 7919 + seed) % 900_000) }));
    const filters = Array.from({ length: 16 }, (_, i) => ({ game_mode: `mode${i}`, player_count: "solo" }));
    for (const [i, filter] of filters.entries()) {
      store().setEntry(filter, { winrates: whole(rows(i)) });
      if (i === 12) store().setCharacterEntry(filters[0]!, "CHARACTER.SILENT", { cardPicks: whole([]) });
    }
    const text = localStorage.getItem(COMMUNITY_STATS_STORE_KEY)!;
    expect(text.length).toBeLessThanOrEqual(budget);
    expect(text.length).toBeGreaterThan(budget * 0.8);

    // Used again late, the first filter is kept; those used longest ago are not.
    const stored = decodeRows(JSON.parse(text)) as { state: { byFilters: Record<string, unknown>; byCharacter: Record<string, unknown> } };
    const kept = Object.keys(stored.state.byFilters);
    const keyOf = (i: number) => communityFilterKey(filters[i]!);
    expect(kept).toContain(keyOf(0));
    expect(Object.keys(stored.state.byCharacter)).toEqual([keyOf(0)]);
    expect(kept).toContain(keyOf(15));
    expect(kept).not.toContain(keyOf(1));
    expect(kept.length).toBeGreaterThan(5);
    // The page keeps every filter for this visit.
    expect(store().getEntry(filters[1]!)).toEqual({ winrates: rows(1) });
  });

  it("keeps none of the reads that failed, whatever they hold, and leaves what it kept before", () => {
    store().setEntry(STANDARD, { winrates: whole([{ wins: 1 }]) });
    store().setEntry(STANDARD, { overview: partial(null), winrates: partial([]), deaths: partial([{ death_count: 2 }]), relics: whole([]) });
    store().setCharacterEntry(STANDARD, "CHARACTER.SILENT", { cardPicks: partial([{ times_picked: 1 }]) });
    expect(store().getEntry(STANDARD)).toEqual({ winrates: [{ wins: 1 }], relics: [] });
    expect(store().getCharacterEntry(STANDARD, "CHARACTER.SILENT")).toEqual({});
  });

  it("forgets every entry when the service reports a new refresh time, and only then", () => {
    store().setMetadata(meta("t1"));
    store().setEntry(STANDARD, { overview: whole({}) });
    store().setCharacterEntry(STANDARD, "CHARACTER.SILENT", { cardPicks: whole([]) });

    store().setMetadata(meta("t1"));
    store().setMetadata(meta(null));
    expect(store().lastRefreshedAt).toBe("t1");
    expect(store().metadata).toEqual(meta(null));
    expect(store().getEntry(STANDARD)).not.toBeNull();

    store().setMetadata(meta("t2"));
    expect(store()).toMatchObject({ lastRefreshedAt: "t2", metadata: meta("t2"), byFilters: {}, byCharacter: {} });
  });

  it.each([
    ["its own form", JSON.stringify({ state: { lastRefreshedAt: "t9", metadata: meta("t9"), byFilters: { k: { a: 1 } }, byCharacter: {} }, version: 0 }), "t9", { k: { a: 1 } }],
    ["text that is not JSON", "{not json", null, {}],
    ["fields of the wrong shape", JSON.stringify({ state: { lastRefreshedAt: 5, byFilters: [1], byCharacter: "x" }, version: 0 }), null, {}],
  ])("loads a stored value in %s", async (_name, stored, lastRefreshedAt, byFilters) => {
    localStorage.setItem(COMMUNITY_STATS_STORE_KEY, stored);
    await communityStatsStore.persist.rehydrate();
    expect(store().lastRefreshedAt).toBe(lastRefreshedAt);
    expect(store().byFilters).toEqual(byFilters);
    expect(store().byCharacter).toEqual({});
  });
});
