import { describe, expect, it } from "vitest";
import type { CommunityCardRow, CommunityDeathRow, CommunityOverview, CommunityRelicRow, CommunityWinrateRow } from "../data";
import { characterRelicTotals, characterSummary, characterTotalRuns, characterWinrateByVersion } from "./characterFigures";
import {
  characterRelicFigures,
  damageFigures,
  deathFigures,
  deckSizeFigures,
  filteredOverview,
  relicFigures,
  relicTotals,
  WITHOUT_CHARACTER,
  winrateByAscension,
  winrateByCharacter,
  winrateByVersion,
} from "./globalFigures";
import { ascensionValues, baseFilterOf, characterReadFilterOf, versionsOf, type LocalFilter } from "./localFilters";
import { ancientRows, cardCorrelationRows, cardPickRows } from "./viewRows";

const I = "CHARACTER.IRONCLAD";
const S = "CHARACTER.SILENT";

const row = (character: string, ascension: number, build_id: string, wins: number, losses: number, abandons: number): CommunityWinrateRow => ({
  character,
  ascension,
  build_id,
  total_runs: wins + losses + abandons,
  wins,
  losses,
  abandons,
});

// 40 runs: Ironclad 16 (5 wins), Silent 24 (12 wins), over three builds and ascensions 0, 5 and 10.
const WINRATES: CommunityWinrateRow[] = [
  row(I, 0, "v0.103.2", 4, 5, 1),
  row(I, 5, "v0.106.1", 1, 4, 1),
  row(S, 0, "v0.103.2", 10, 8, 2),
  row(S, 10, "v0.99.0", 2, 2, 0),
];

const OVERVIEW: CommunityOverview = {
  total_runs: 40,
  total_wins: 17,
  total_losses: 19,
  total_abandons: 4,
  global_winrate: "42.50",
  avg_run_time_ms: 1800,
  avg_ascension: 3.25,
};

const NONE: LocalFilter = { characters: [], results: [], ascension: null, version: null };
const only = (partial: Partial<LocalFilter>): LocalFilter => ({ ...NONE, ...partial });

describe("filters of the community pages", () => {
  it("send the first game mode and the player count to the service, and on a character's page the character", () => {
    expect(baseFilterOf({ game_mode: ["daily", "custom"], player_count: "solo" })).toEqual({ game_mode: "daily", player_count: "solo" });
    expect(baseFilterOf({ game_mode: [], player_count: null }, S)).toEqual({ character: S });
    expect(
      characterReadFilterOf({ game_mode: ["standard"], player_count: null, ascension: { min: "0", max: null }, build_version: "v0.103.2" }),
    ).toEqual({ game_mode: "standard", ascension: { min: "0", max: null }, build_version: "v0.103.2" });
  });

  it("offer the ascension levels ascending and the builds newest first", () => {
    expect(ascensionValues(WINRATES)).toEqual([0, 5, 10]);
    expect(versionsOf([...WINRATES, { character: I, build_id: "" }])).toEqual(["v0.106.1", "v0.103.2", "v0.99.0"]);
    expect(ascensionValues(null)).toEqual([]);
  });
});

describe("filteredOverview", () => {
  it.each<[string, LocalFilter, Partial<CommunityOverview>]>([
    ["only wins: every counted run is a win", only({ results: ["win"] }), { total_runs: 17, total_wins: 17, total_losses: 0, global_winrate: "100.00" }],
    ["one character up to ascension 5", only({ characters: [S], ascension: { min: null, max: "5" } }), { total_runs: 20, total_wins: 10, global_winrate: "50.00" }],
    ["ascension from 0 counts level 0", only({ ascension: { min: 0, max: 0 } }), { total_runs: 30, total_wins: 14, global_winrate: "46.67" }],
    ["one build", only({ version: "v0.106.1" }), { total_runs: 6, total_wins: 1, total_abandons: 1, global_winrate: "16.67" }],
    ["nothing left", only({ version: "v9" }), { total_runs: 0, total_wins: 0, global_winrate: "0" }],
  ])("sums the win-rate rows that pass: %s", (_case, filter, expected) => {
    expect(filteredOverview(OVERVIEW, WINRATES, filter, true)).toMatchObject({ ...expected, avg_ascension: 3.25 });
  });

  it("is the overview as read while no filter is active", () => {
    expect(filteredOverview(OVERVIEW, WINRATES, only({ results: ["win"] }), false)).toBe(OVERVIEW);
  });
});

describe("win-rate charts of the global page", () => {
  it("rate each character over the rows passing the filters, most runs first", () => {
    expect(winrateByCharacter(WINRATES, NONE)).toEqual([
      { character: S, winrate: 50, runs: 24 },
      { character: I, winrate: 31.25, runs: 16 },
    ]);
    expect(winrateByCharacter(WINRATES, only({ version: "v0.103.2", characters: [I] }))).toEqual([{ character: I, winrate: 40, runs: 10 }]);
  });

  it("rate each character per build over counted results only", () => {
    expect(winrateByVersion(WINRATES, only({ results: ["win", "loss"], ascension: { min: null, max: 5 } }))).toEqual([
      { character: I, version: "v0.103.2", winrate: (4 / 9) * 100, total: 9 },
      { character: I, version: "v0.106.1", winrate: 20, total: 5 },
      { character: S, version: "v0.103.2", winrate: (10 / 18) * 100, total: 18 },
    ]);
    // Only abandons chosen: the builds without an abandon have nothing counted and drop out.
    expect(winrateByVersion(WINRATES, only({ results: ["abandon"] })).map((r) => [r.version, r.winrate, r.total])).toEqual([
      ["v0.103.2", 0, 1],
      ["v0.106.1", 0, 1],
      ["v0.103.2", 0, 2],
    ]);
  });

  it("rate each ascension and each character's ascension, ascending, against every character's rows of the build", () => {
    const figures = winrateByAscension(WINRATES, only({ characters: [I], version: "v0.103.2" }));
    expect(figures.byAscension).toEqual([{ ascension: 0, wins: 4, total: 10, winrate: 40 }]);
    expect(figures.byCharacterAscension).toEqual([{ character: I, ascension: 0, wins: 4, total: 10, winrate: 40 }]);
    expect(figures.community.map((r) => r.character)).toEqual([I, S]);
    expect(winrateByAscension(WINRATES, NONE).byAscension.map((r) => [r.ascension, r.total])).toEqual([
      [0, 30],
      [5, 6],
      [10, 4],
    ]);
  });
});

describe("run and relic figures", () => {
  it("never show an unknown killer, and narrow deaths by character, ascension and build", () => {
    const deaths = [
      { character: I, ascension: 0, build_id: "v1", killed_by: "ENCOUNTER.NOB", killed_by_type: "elite", death_count: "7", last_act: "ACT.ACT_I" },
      { character: I, ascension: 0, build_id: "v1", killed_by: "UNKNOWN", killed_by_type: "boss", death_count: 50 },
      { character: S, ascension: 9, build_id: "v1", killed_by: "ENCOUNTER.HEXAGHOST", death_count: 3 },
    ] as CommunityDeathRow[];
    expect(deathFigures(deaths, NONE)).toEqual([
      { name: "ENCOUNTER.NOB", encounter_type: "elite", count: 7, character: I, last_act: "ACT.ACT_I" },
      { name: "ENCOUNTER.HEXAGHOST", encounter_type: "", count: 3, character: S, last_act: "" },
    ]);
    expect(deathFigures(deaths, only({ characters: [S] })).map((d) => d.name)).toEqual(["ENCOUNTER.HEXAGHOST"]);
    // A character's page has no character test.
    expect(deathFigures(deaths, only({ characters: [S], ascension: { min: 0, max: 5 } }), WITHOUT_CHARACTER).map((d) => d.name)).toEqual(["ENCOUNTER.NOB"]);
  });

  it("sum damage per encounter, keep the first row's type and monsters, and put the highest average first", () => {
    const damage = [
      { character: I, ascension: 0, name: "ENCOUNTER.SLIMES", encounter_type: "normal", total_damage: "30", encounter_count: 10, monster_ids: ["SLIME"] },
      { character: S, ascension: 0, name: "ENCOUNTER.NOB", encounter_type: "elite", total_damage: 100, encounter_count: 4 },
      { character: S, ascension: 0, name: "ENCOUNTER.SLIMES", encounter_type: "elite", total_damage: 10, encounter_count: 10, monster_ids: ["OTHER"] },
      { character: S, ascension: 0, name: "ENCOUNTER.EMPTY", encounter_type: "event", total_damage: 0, encounter_count: 0 },
    ];
    expect(damageFigures(damage, NONE)).toEqual([
      { name: "ENCOUNTER.NOB", encounter_type: "elite", monster_ids: [], total_damage: 100, encounter_count: 4, avg_damage: 25 },
      { name: "ENCOUNTER.SLIMES", encounter_type: "normal", monster_ids: ["SLIME"], total_damage: 40, encounter_count: 20, avg_damage: 2 },
      { name: "ENCOUNTER.EMPTY", encounter_type: "event", monster_ids: [], total_damage: 0, encounter_count: 0, avg_damage: 0 },
    ]);
  });

  it("keep deck sizes of the chosen characters and build whatever their ascension", () => {
    const rows = [
      { character: I, build_id: "v1", deck_size: 20 },
      { character: S, build_id: "v1", deck_size: 25 },
      { character: I, build_id: "v2", deck_size: 30 },
    ];
    expect(deckSizeFigures(rows, only({ characters: [I], version: "v1", ascension: { min: 15, max: 20 } }))).toEqual([rows[0]]);
    expect(deckSizeFigures(rows, only({ characters: [I], version: "v1" }), false)).toHaveLength(2);
  });

  it("sum relics of the chosen characters with their win rate to two decimals, most runs first, and count their wins and losses", () => {
    const relics = [
      { character: I, relic_id: "RELIC.ANCHOR", runs_with: 3, wins_with: 1, losses_with: 2 },
      { character: S, relic_id: "RELIC.VAJRA", runs_with: 10, wins_with: 5, losses_with: 5 },
      { character: S, relic_id: "RELIC.ANCHOR", runs_with: "6", wins_with: 1, losses_with: 5 },
      { character: S, relic_id: "RELIC.NEVER", runs_with: 0, wins_with: 0, losses_with: 0 },
      // The service may write a count as numeric text.
    ] as CommunityRelicRow[];
    expect(relicFigures(relics, NONE).map((r) => [r.relic_id, r.runs_with, r.wins_with, r.losses_with, r.winrate_with])).toEqual([
      ["RELIC.VAJRA", 10, 5, 5, 50],
      ["RELIC.ANCHOR", 9, 2, 7, 22.22],
      ["RELIC.NEVER", 0, 0, 0, 0],
    ]);
    expect(relicFigures(relics, only({ characters: [I] })).map((r) => r.runs_with)).toEqual([3]);
    expect(characterRelicFigures(relics).map((r) => [r.relic_id, r.winrate_with])).toEqual([
      ["RELIC.VAJRA", 50],
      ["RELIC.ANCHOR", 16.67],
      ["RELIC.ANCHOR", 33.33],
      ["RELIC.NEVER", 0],
    ]);
    // The relic totals ignore every filter but the characters.
    expect(relicTotals(WINRATES, only({ characters: [S], version: "v0" }))).toEqual({ wins: 12, losses: 10 });
  });
});

describe("a character's page", () => {
  const silent = WINRATES.filter((r) => r.character === S);

  it.each<[string, LocalFilter, object]>([
    ["everything", NONE, { total_runs: 24, total_wins: 12, global_winrate: "50.00", avg_ascension: (10 * 4) / 24 }],
    ["wins only", only({ results: ["win"] }), { total_runs: 12, total_wins: 12, global_winrate: "100.00", avg_ascension: (10 * 2) / 12 }],
    ["a build without runs", only({ version: "v0.106.1" }), { total_runs: 0, global_winrate: "0", avg_ascension: 0 }],
  ])("sums the key figures of %s, the ascension weighted by counted runs", (_case, filter, expected) => {
    expect(characterSummary(silent, filter)).toMatchObject(expected);
  });

  it("counts all runs for the total, and wins and losses of the passing rows for the relic table", () => {
    expect(characterTotalRuns(silent)).toBe(24);
    expect(characterRelicTotals(silent, only({ ascension: { min: 5, max: null } }))).toEqual({ wins: 2, losses: 2 });
  });

  it("rates the character per build over the ascension range", () => {
    expect(characterWinrateByVersion(silent, only({ ascension: { min: null, max: 9 } }), S)).toEqual([{ character: S, version: "v0.103.2", winrate: 50, runs: 20 }]);
  });
});

describe("community rows in the views' slots", () => {
  it("turn card rows into pick-rate and correlation rows and keep the ancients of the chosen characters", () => {
    const cards = [
      { card_id: "CARD.BASH", is_upgraded: true, times_offered: "8", times_picked: 2, in_wins: 3, in_losses: 1, total_wins: 4, total_losses: 4 },
      { card_id: null, times_offered: 1 },
    ] as unknown as CommunityCardRow[];
    expect(cardPickRows(cards, I)).toEqual([{ card_id: "CARD.BASH", character: I, upgraded: true, offered: 8, picked: 2, pick_rate: 25 }]);
    expect(cardCorrelationRows(cards, I)).toEqual([expect.objectContaining({ card_id: "CARD.BASH", upgraded: true, in_wins: 3, total_losses: 4 })]);
    const ancients = [{ character: I, ancient_id: "A" }, { character: S, ancient_id: "B" }];
    expect(ancientRows(ancients, only({ characters: [S] }))).toEqual([ancients[1]]);
  });
});
