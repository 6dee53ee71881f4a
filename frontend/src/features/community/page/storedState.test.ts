import { beforeEach, describe, expect, it } from "vitest";
import { CHAR_CACHE_TTL_MS, CHAR_STATS_CACHE_KEY, readCharacterCache, writeCharacterCache } from "../character/characterCache";
import { partial, whole } from "../data/read";
import { DECK_SIZE_BRUSH_KEY, readDeckSizeBrush, writeDeckSizeBrush } from "./deckSizeBrush";

beforeEach(() => localStorage.clear());

describe("the character pages' cache", () => {
  const NOW = 1_700_000_000_000;
  const KEY = JSON.stringify({ game_mode: "standard", character: "CHARACTER.SILENT" });

  it.each<[string, () => void, unknown]>([
    ["a fresh entry of the same filter", () => writeCharacterCache(CHAR_STATS_CACHE_KEY, KEY, whole({ winrates: [] }), NOW - 1000), { winrates: [] }],
    ["an entry of another filter", () => writeCharacterCache(CHAR_STATS_CACHE_KEY, "{}", whole({ winrates: [] }), NOW), null],
    ["an entry 30 minutes old", () => writeCharacterCache(CHAR_STATS_CACHE_KEY, KEY, whole({ winrates: [] }), NOW - CHAR_CACHE_TTL_MS), null],
    ["an entry from the future", () => writeCharacterCache(CHAR_STATS_CACHE_KEY, KEY, whole({ winrates: [] }), NOW + 60_000), null],
    ["no entry, when a read behind the data failed", () => writeCharacterCache(CHAR_STATS_CACHE_KEY, KEY, partial({ winrates: [] }), NOW - 1000), null],
    ["text that is not JSON", () => localStorage.setItem(CHAR_STATS_CACHE_KEY, "{oops"), null],
    ["an entry without data", () => localStorage.setItem(CHAR_STATS_CACHE_KEY, JSON.stringify({ key: KEY, ts: NOW })), null],
  ])("reads %s", (_case, store, expected) => {
    store();
    expect(readCharacterCache(CHAR_STATS_CACHE_KEY, KEY, NOW)).toEqual(expected);
  });
});

describe("the deck-size brush", () => {
  it.each<[string, string | null, unknown]>([
    ["a window", JSON.stringify({ startIndex: 2, endIndex: 9 }), { startIndex: 2, endIndex: 9 }],
    ["text that is not JSON", "2-9", null],
    ["a window turned around", JSON.stringify({ startIndex: 9, endIndex: 2 }), null],
    ["a window with a fraction", JSON.stringify({ startIndex: 0.5, endIndex: 2 }), null],
    ["nothing stored", null, null],
  ])("reads %s", (_case, stored, expected) => {
    if (stored !== null) localStorage.setItem(DECK_SIZE_BRUSH_KEY, stored);
    expect(readDeckSizeBrush()).toEqual(expected);
  });

  it("writes the window as JSON", () => {
    writeDeckSizeBrush({ startIndex: 1, endIndex: 4 });
    expect(JSON.parse(localStorage.getItem(DECK_SIZE_BRUSH_KEY)!)).toEqual({ startIndex: 1, endIndex: 4 });
  });
});
