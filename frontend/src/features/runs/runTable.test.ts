import { describe, expect, it } from "vitest";
import type { RunSummary } from "../runDetail";
import { summary } from "../runDetail/testFixtures";
import { asColumnVisibility, characterJoiners, defaultColumnVisibility, nextSort, relativeAge, sortRuns, widthSamples, type ColumnKey, type SortState } from "./runTable";
import { readRunsPage } from "./runsPage";

const runs = [
  summary(300, { result: "loss", character: "CHARACTER.SILENT", ascension: 2, acts_reached: 2 }),
  summary(200, { result: "win", character: "CHARACTER.DEFECT", ascension: 10, acts_reached: 3 }),
  summary(100, { result: "abandon", character: "CHARACTER.SILENT", ascension: 2, acts_reached: 1 }),
  summary(400, { result: "win", character: "CHARACTER.IRONCLAD", ascension: 0, acts_reached: 2 }),
];
const order = (sort: SortState) => sortRuns(runs, sort).map((r) => r.timestamp);

describe("sorting the run table", () => {
  it.each<[SortState, number[]]>([
    [{ key: "timestamp", dir: "desc" }, [400, 300, 200, 100]],
    [{ key: "timestamp", dir: "asc" }, [100, 200, 300, 400]],
    // Equal keys keep the answer's order, in both directions.
    [{ key: "result", dir: "asc" }, [200, 400, 300, 100]],
    [{ key: "result", dir: "desc" }, [100, 300, 200, 400]],
    [{ key: "character", dir: "asc" }, [200, 400, 300, 100]],
    [{ key: "ascension", dir: "asc" }, [400, 300, 100, 200]],
    [{ key: "acts_reached", dir: "desc" }, [200, 300, 400, 100]],
  ])("%j", (sort, expected) => {
    expect(order(sort)).toEqual(expected);
  });

  it.each<[SortState, SortState["key"], SortState]>([
    [{ key: "timestamp", dir: "desc" }, "timestamp", { key: "timestamp", dir: "asc" }],
    [{ key: "ascension", dir: "asc" }, "ascension", { key: "ascension", dir: "desc" }],
    [{ key: "timestamp", dir: "desc" }, "ascension", { key: "ascension", dir: "asc" }],
    [{ key: "result", dir: "desc" }, "timestamp", { key: "timestamp", dir: "desc" }],
  ])("from %j a click on %s gives %j", (from, field, expected) => {
    expect(nextSort(from, field)).toEqual(expected);
  });
});

describe("stored column choice", () => {
  it("keeps locked columns, hides missing ones and keeps the name on when it is missing", () => {
    const read = asColumnVisibility({ hp: true, date: false });
    expect(read.date && read.result && read.character).toBe(true);
    expect(read.hp).toBe(true);
    expect(read.gold || read.version || read.mode).toBe(false);
    expect(read.character_name).toBe(true);
    expect(read.character_icon).toBe(false);
  });

  it.each([null, "columns", 3, ["hp"]])("%j gives the defaults", (stored) => {
    expect(asColumnVisibility(stored)).toEqual(defaultColumnVisibility());
  });

  it("never turns off both character parts", () => {
    expect(asColumnVisibility({ character_name: false, character_icon: false })).toMatchObject({ character_name: true, character_icon: false });
    expect(asColumnVisibility({ character_name: false, character_icon: true })).toMatchObject({ character_name: false, character_icon: true });
  });
});

describe("run age", () => {
  const M = 60_000;
  const D = 86_400_000;
  it.each<[number, string]>([
    [59_999, "now 0"],
    [M, "m 1"],
    [59 * M, "m 59"],
    [60 * M, "h 1"],
    [D - 1, "h 23"],
    [D, "d 1"],
    [7 * D, "w 1"],
    [34 * D, "w 4"],
    [35 * D, "mo 1"],
    [400 * D, "mo 13"],
  ])("%i ms is %s", (age, expected) => {
    const { unit, n } = relativeAge(age);
    expect(`${unit} ${n}`).toBe(expected);
  });
});

it("joins three characters as first (+second +third)", () => {
  const parts = characterJoiners(3).map((j, i) => `${j.before}${"ABC"[i]}${j.after}`);
  expect(parts.join(" ")).toBe("A (+B +C)");
  expect(characterJoiners(1)).toEqual([{ before: "", after: "" }]);
});

describe("reading the runs answer", () => {
  it("fills what an answer leaves out and refuses a non-object", () => {
    const page = readRunsPage({ runs: [{ timestamp: 5, characters: "x" }], total: 9 });
    expect(page.total).toBe(9);
    expect(page.runs[0]).toMatchObject({ timestamp: 5, characters: [], character: "", first_ascension_clear: false, badges: [] });
    expect(page.filter_options).toEqual({ characters: [], ascensions: [], acts: [], build_versions: [] });
    expect(() => readRunsPage(null)).toThrow(/get_runs_page/);
  });
});

describe("runs that stand for every width of a column", () => {
  const NOW = 1_760_000_000_000;
  const HOUR = 3600;
  const start = NOW / 1000 - 5 * HOUR;
  const coop = { player_count: 2, characters: ["CHARACTER.SILENT", "CHARACTER.DEFECT"] };
  // Two runs differing only as given: one sample when their cells are as wide, two when they may not be.
  it.each<[ColumnKey, Partial<RunSummary>, Partial<RunSummary>, number]>([
    ["gold", { final_gold: 123 }, { final_gold: 456 }, 1],
    ["gold", { final_gold: 99 }, { final_gold: 100 }, 2],
    ["gold", { total_gold_gained: 300 }, { total_gold_gained: 1200 }, 2],
    ["hp", { final_hp: 12, final_max_hp: 80 }, { final_hp: 45, final_max_hp: 75 }, 1],
    ["hp", { final_hp: 5 }, { final_hp: 50 }, 2],
    ["date", { timestamp: start }, { timestamp: start - 60 }, 1],
    ["date", { timestamp: start }, { timestamp: start - 3 * HOUR }, 1],
    ["date", { timestamp: start }, { timestamp: start - 2 * 24 * HOUR }, 2],
    ["date", { timestamp: start }, { timestamp: start - 1, seed: "NOTED" }, 2],
    ["ascension", { ascension: 7 }, { ascension: 7, first_ascension_clear: true }, 2],
    ["character", { characters: ["CHARACTER.SILENT"] }, { characters: ["CHARACTER.DEFECT"] }, 1],
    ["character", coop, { ...coop, characters: ["CHARACTER.DEFECT", "CHARACTER.SILENT"] }, 2],
    ["mode", coop, { ...coop, player_count: 3 }, 2],
    ["badges", { badges: [{ id: "A", rarity: "bronze" }] }, { badges: [{ id: "B", rarity: "gold" }] }, 1],
    ["badges", {}, { badges: [{ id: "A", rarity: "bronze" }] }, 2],
    // A fight that a "?" led into names its own kind, so the killer's chip reads differently.
    ["killed_by", { killed_by_type: "unknown", result: "loss" }, { killed_by_type: "unknown", result: "win" }, 2],
    ["killed_by", { killed_by: "ENCOUNTER.A" }, { killed_by: "ENCOUNTER.B" }, 2],
    ["version", {}, { build_id: "v0.104.0" }, 2],
  ])("%s: %j against %j", (column, a, b, count) => {
    const first = summary(start, a);
    const second = summary(start - 1, b);
    const samples = widthSamples([first, second], (run) => run.seed === "NOTED", NOW)[column];
    expect(samples).toHaveLength(count);
    expect(samples[0]).toBe(first);
  });

  // A co-op cell is as wide as its pieces (a name with its joiners) side by side, and wraps
  // to its widest piece: a run whose characters and pieces were all seen adds nothing,
  // whatever their order; a new piece or a new set of characters does.
  it("samples co-op characters by their pieces and their set, not by their order", () => {
    const [I, S, D, R] = ["CHARACTER.IRONCLAD", "CHARACTER.SILENT", "CHARACTER.DEFECT", "CHARACTER.REGENT"];
    const party = (t: number, ...characters: string[]) => summary(start - t, { player_count: characters.length, characters, character: characters[0] });
    const seen = [party(0, S, D, I), party(1, D, I, S), party(2, I, S, D)];
    const cases: [RunSummary, number][] = [
      [party(3, S, I, D), 0], // S first, "(+I", "+D)": all met above, the same three
      [party(4, S, D), 1], // a pair is a new set
      [party(5, S, R, I), 1], // "(+R" is a new piece
      [party(6, D, S, I, R), 1],
    ];
    expect(widthSamples(seen, () => false, NOW).character).toEqual(seen);
    for (const [run, added] of cases) expect(widthSamples([...seen, run], () => false, NOW).character).toHaveLength(seen.length + added);
  });
});
