import { beforeEach, describe, expect, it, vi } from "vitest";
import { CHARACTERS } from "../../../ui/characters";
import { COMMUNITY_STATS_STORE_KEY, communityStatsStore } from "./communityStatsStore";
import { decodeRows, encodeRows } from "./rowCodec";
import { whole } from "./read";

/**
 * A large community: 37,204 win-rate rows over characters, parties, ascensions,
 * builds and modes, with average run times that are not whole numbers. As JSON
 * objects they are about 8.5 million characters, beyond any browser's quota.
 */
function manyWinrates(count = 37_204) {
  return Array.from({ length: count }, (_, i) => {
    const character = CHARACTERS[i % 5]!;
    const players = 1 + (i % 4);
    const total = 1 + ((i * 7919) % 4000);
    const wins = Math.floor(total * 0.4);
    const losses = Math.floor(total * 0.5);
    return {
      character,
      characters: Array.from({ length: players }, (_, k) => CHARACTERS[(i + k * 3) % 5]!),
      game_mode: ["standard", "daily", "custom"][i % 3]!,
      player_count: players,
      ascension: i % 21,
      build_id: `v0.${90 + (i % 17)}.${i % 5}`,
      total_runs: total,
      wins,
      losses,
      abandons: total - wins - losses,
      avg_run_time_ms: 1500 + (i % 1000) / 7,
    };
  });
}

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  localStorage.clear();
  communityStatsStore.setState({ lastRefreshedAt: null, metadata: null, byFilters: {}, byCharacter: {} });
});

describe("row encoding", () => {
  it.each<[string, unknown]>([
    ["rows with absent columns, nulls, lists, objects and mixed types", [
      { a: 1, b: "x", c: null, d: ["p", "q"] },
      { a: 2.5, d: [], e: { nested: true } },
      { a: -0.125, b: "x", c: 3, e: { nested: true } },
    ]],
    ["lists of rows inside objects inside lists", { entries: [{ key: "k", data: { rows: [{ n: 1 }, { n: 2 }] } }, { key: "l", data: { rows: [] } }] }],
    ["lists that are not rows", { texts: ["a", "b"], numbers: [1, 2], mixed: [{ a: 1 }, 2], empty: [] }],
    ["plain values", { text: "t", n: 0, none: null, flag: false }],
  ])("gives back %s unchanged", (_name, value) => {
    expect(decodeRows(JSON.parse(JSON.stringify(encodeRows(value))))).toEqual(value);
  });

  it("reads a damaged list as nothing, not as wrong rows", () => {
    const stored = JSON.parse(JSON.stringify(encodeRows({ rows: [{ a: "x" }, { a: "y" }] })));
    stored.rows.columns[0][2][1] = 7;
    expect(decodeRows(stored)).toEqual({ rows: null });
  });
});

describe("the community store in local storage", () => {
  it("keeps 37,204 win-rate rows well within a web view's five-million-character quota, and reads them back", async () => {
    const winrates = manyWinrates();
    expect(JSON.stringify(winrates).length).toBeGreaterThan(8_000_000);
    communityStatsStore.getState().setEntry({ game_mode: "standard" }, { winrates: whole(winrates) });
    const text = localStorage.getItem(COMMUNITY_STATS_STORE_KEY);
    // Room is left for the other keys the origin stores.
    expect(text?.length).toBeLessThan(2_000_000);

    // A new start: the page's memory is gone, the stored text is read.
    communityStatsStore.setState({ byFilters: {} });
    localStorage.setItem(COMMUNITY_STATS_STORE_KEY, text!);
    await communityStatsStore.persist.rehydrate();
    expect(communityStatsStore.getState().getEntry({ game_mode: "standard" })).toEqual({ winrates });
  });

  it("logs a write the quota refuses once, with the service's failures, and never throws it at the page", () => {
    const setItem = Storage.prototype.setItem;
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(function (this: Storage, key: string, value: string) {
      if (key === COMMUNITY_STATS_STORE_KEY) throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      setItem.call(this, key, value);
    });
    const store = communityStatsStore.getState();
    expect(() => {
      store.setEntry({ game_mode: "standard" }, { winrates: whole([{ character: CHARACTERS[0] }]) });
      store.setEntry({ game_mode: "daily" }, { winrates: whole([]) });
    }).not.toThrow();
    expect(console.error).toHaveBeenCalledTimes(1);
    expect(console.error).toHaveBeenCalledWith("[Supabase]", expect.stringMatching(/^Storing zorv_community_stats_v4 failed \(\d+ characters\):$/), "The quota has been exceeded.");
  });
});
