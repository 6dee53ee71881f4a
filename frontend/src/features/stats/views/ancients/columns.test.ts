import { describe, expect, it } from "vitest";
import {
  communityAvailable,
  defaultColumnVisibility,
  drawnColumns,
  tableMinWidthRem,
  eloAvailable,
  nextSort,
  parseColumnVisibility,
  parseSort,
  type ColumnAvailability,
  type ColumnKey,
  type SortState,
} from "./columns";

const shownKeys = (visible: Record<ColumnKey, boolean>) => Object.entries(visible).filter(([, on]) => on).map(([key]) => key);

describe("stored columns", () => {
  const defaults = shownKeys(defaultColumnVisibility());

  it("shows blessing, offered, Elo, WAR, community WAR, Δ WAR and the sample at first", () => {
    expect(defaults).toEqual(["blessing", "offered", "elo", "war", "communityWar", "deltaWar", "picked"]);
  });

  it.each<[string, unknown, string[]]>([
    ["nothing stored", null, defaults],
    ["a text", "pickRate", defaults],
    ["a list", ["pickRate"], defaults],
    ["one column switched on", { pickRate: true }, ["blessing", "offered", "pickRate", "elo", "war", "communityWar", "deltaWar", "picked"]],
    ["one column switched off", { elo: false }, ["blessing", "offered", "war", "communityWar", "deltaWar", "picked"]],
    ["a value that is not a boolean", { war: "no", offered: 0 }, defaults],
    ["the locked column switched off", { blessing: false }, defaults],
    ["an unknown column", { hp: true }, defaults],
  ])("lays %s over the defaults", (_, stored, expected) => {
    expect(shownKeys(parseColumnVisibility(stored))).toEqual(expected);
  });
});

describe("stored sort", () => {
  it.each<[unknown, SortState]>([
    [null, { key: "war", dir: "desc" }],
    [{ key: "elo", dir: "asc" }, { key: "elo", dir: "asc" }],
    [{ key: "elo" }, { key: "elo", dir: "desc" }],
    [{ key: "nonsense", dir: "asc" }, { key: "war", dir: "asc" }],
    [{ key: "offered", dir: "sideways" }, { key: "offered", dir: "desc" }],
    ["war", { key: "war", dir: "desc" }],
  ])("reads %j as %j", (stored, expected) => {
    expect(parseSort(stored)).toEqual(expected);
  });

  it("flips the current column and starts another one descending", () => {
    expect(nextSort({ key: "war", dir: "desc" }, "war")).toEqual({ key: "war", dir: "asc" });
    expect(nextSort({ key: "war", dir: "asc" }, "war")).toEqual({ key: "war", dir: "desc" });
    expect(nextSort({ key: "war", dir: "asc" }, "elo")).toEqual({ key: "elo", dir: "desc" });
  });
});

describe("column availability", () => {
  it.each<[string, string | null, number, boolean]>([
    ["one character with ratings", "CHARACTER.REGENT", 3, true],
    ["no character filter", null, 3, false],
    ["one character without ratings", "CHARACTER.REGENT", 0, false],
  ])("Elo with %s: %s", (_, character, rows, expected) => {
    expect(eloAvailable(character, rows)).toBe(expected);
  });

  it.each<[string, boolean, string | null, boolean, boolean]>([
    ["rows and one character", true, "CHARACTER.SILENT", false, true],
    ["no character filter", true, null, false, false],
    ["rows still loading", true, "CHARACTER.SILENT", true, false],
    ["no community rows", false, "CHARACTER.SILENT", false, false],
  ])("community with %s", (_, rows, character, loading, expected) => {
    expect(communityAvailable(rows, character, loading)).toBe(expected);
  });

  const everything = Object.fromEntries(Object.keys(defaultColumnVisibility()).map((k) => [k, true])) as Record<ColumnKey, boolean>;
  it.each<[ColumnAvailability, string[]]>([
    [{ elo: false, community: false }, ["blessing", "offered", "pickRate", "winRate", "war", "picked"]],
    [{ elo: true, community: false }, ["blessing", "offered", "pickRate", "elo", "winRate", "war", "picked"]],
    [
      { elo: true, community: true },
      ["blessing", "offered", "pickRate", "communityPickRate", "deltaPick", "elo", "winRate", "communityWinRate", "deltaWin", "war", "communityWar", "deltaWar", "picked"],
    ],
  ])("draws only ticked columns that are available (%j)", (availability, expected) => {
    expect(drawnColumns(everything, availability).map((c) => c.key)).toEqual(expected);
  });
});

describe("card width", () => {
  it("keeps the columns shown at first, with one character, inside a 1000-pixel window", () => {
    // 1000 px minus the open sidebar (240), the page's padding (2 × 40), the card's (2 × 17)
    // and the page's scroll bar (6).
    const available = 1000 - 240 - 80 - 34 - 6;
    const columns = drawnColumns(defaultColumnVisibility(), { elo: true, community: true });
    expect(tableMinWidthRem(columns) * 16).toBeLessThanOrEqual(available);
  });
});
