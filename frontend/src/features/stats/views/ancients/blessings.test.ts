import { describe, expect, it } from "vitest";
import type { AncientEloRow } from "../../types";
import { ancientArt } from "./art";
import {
  ancientName,
  blessingFigures,
  blessingIdentity,
  buildCommunityIndex,
  buildEloIndex,
  pairKey,
  sortBlessingRows,
  type BlessingRow,
  type CommunitySums,
  type EloEntry,
  type FigureContext,
} from "./blessings";
import type { BlessingSums } from "./grouping";

const ANCIENT = "EVENT.NEOW";
const sums = (offered: number, picked: number, winsWhenPicked: number, blessingId = "LAVA_ROCK"): BlessingSums => ({ blessingId, offered, picked, winsWhenPicked });

const context = (over: Partial<FigureContext> = {}): FigureContext => ({
  baselineWinratePct: 40,
  communityBaselineWinratePct: 30,
  eloIndex: new Map<string, EloEntry>(),
  communityIndex: new Map<string, CommunitySums>(),
  ...over,
});

describe("blessingIdentity", () => {
  const names = { "RELIC.SEA_GLASS": "Verre marin", "CHARACTER_SHORT.REGENT": "Régent", "RELIC.LAVA_ROCK": "Roche de lave" };

  it.each([
    ["REGENT", names, { relicId: "RELIC.SEA_GLASS", targetCharacter: "CHARACTER.REGENT", name: "Verre marin — Régent" }],
    ["REGENT", {}, { relicId: "RELIC.SEA_GLASS", targetCharacter: "CHARACTER.REGENT", name: "Sea Glass — Regent" }],
    ["WRAITH", { "CHARACTER.WRAITH": "The Wraith" }, { relicId: "RELIC.SEA_GLASS", targetCharacter: "CHARACTER.WRAITH", name: "Sea Glass — The Wraith" }],
    ["LAVA_ROCK", names, { relicId: "RELIC.LAVA_ROCK", targetCharacter: null, name: "Roche de lave" }],
    ["LAVA_ROCK", {}, { relicId: "RELIC.LAVA_ROCK", targetCharacter: null, name: "Lava Rock" }],
    ["regent", {}, { relicId: "RELIC.regent", targetCharacter: null, name: "Regent" }],
  ])("%s with names %j", (blessingId, gameNames, expected) => {
    expect(blessingIdentity(blessingId, gameNames)).toMatchObject(expected);
  });

  it("names an ancient by its localized name, else one made from its id", () => {
    expect(ancientName("EVENT.NEOW", { "EVENT.NEOW": "Néo" })).toBe("Néo");
    expect(ancientName("EVENT.NEOW", {})).toBe("Neow");
    expect(ancientName("EVENT.THE_ARCHITECT", {})).toBe("The Architect");
  });
});

describe("ancientArt", () => {
  it.each([
    ["EVENT.NEOW", "/static/images/misc/ancients/neow.webp", "/static/images/misc/neow.webp"],
    ["EVENT.TEZCATARA", "/static/images/misc/ancients/tezcatara.webp", "/static/images/misc/tezcatara.webp"],
    ["EVENT.THE_ARCHITECT", "/static/images/monsters/architect.webp", "/static/images/monsters/architect.webp"],
  ])("takes %s from the community site", (id, portrait, background) => {
    const art = ancientArt(id);
    expect(art?.portrait.endsWith(portrait)).toBe(true);
    expect(art?.background.endsWith(background)).toBe(true);
    expect(art?.portrait).not.toBe(portrait);
  });

  it("has no pictures of other ancients", () => {
    expect(ancientArt("EVENT.SOMEONE_NEW")).toBeNull();
  });
});

describe("blessingFigures", () => {
  it("gives pick rate, win rate and WAR from the sums and the baseline", () => {
    const f = blessingFigures(ANCIENT, sums(8, 4, 3), context());
    expect(f).toMatchObject({ pickRate: 50, winRate: 75, war: 35 });
  });

  it.each<[string, BlessingSums, Partial<FigureContext>, { pickRate: number; winRate: number | null; war: number | null }]>([
    ["never picked", sums(6, 0, 0), {}, { pickRate: 0, winRate: null, war: null }],
    ["never offered", sums(0, 0, 0), {}, { pickRate: 0, winRate: null, war: null }],
    ["without a baseline", sums(4, 2, 1), { baselineWinratePct: null }, { pickRate: 50, winRate: 50, war: null }],
    ["with a baseline that is not finite", sums(4, 2, 1), { baselineWinratePct: Number.NaN }, { pickRate: 50, winRate: 50, war: null }],
  ])("leaves out what cannot be computed: %s", (_, s, ctx, expected) => {
    expect(blessingFigures(ANCIENT, s, context(ctx))).toMatchObject(expected);
  });

  describe("Elo", () => {
    const index = (runs: number, elo: number | null = 1520) => new Map([[pairKey(ANCIENT, "LAVA_ROCK"), { elo, runs }]]);

    it.each<[string, Map<string, EloEntry> | null, { elo: number | null; eloRuns: number | null; eloLowConfidence: boolean }]>([
      ["29 runs is low confidence", index(29), { elo: 1520, eloRuns: 29, eloLowConfidence: true }],
      ["30 runs is enough", index(30), { elo: 1520, eloRuns: 30, eloLowConfidence: false }],
      ["no rating for the blessing", new Map(), { elo: null, eloRuns: null, eloLowConfidence: false }],
      ["a rating row without a value", index(3, null), { elo: null, eloRuns: 3, eloLowConfidence: false }],
      ["the column unavailable", null, { elo: null, eloRuns: null, eloLowConfidence: false }],
    ])("%s", (_, eloIndex, expected) => {
      expect(blessingFigures(ANCIENT, sums(5, 2, 1), context({ eloIndex }))).toMatchObject(expected);
    });
  });

  describe("community", () => {
    const community = (offered: number, picked: number, winsWhenPicked: number) => new Map([[pairKey(ANCIENT, "LAVA_ROCK"), { offered, picked, winsWhenPicked }]]);
    const none = { communityPickRate: null, communityWinRate: null, deltaPick: null, deltaWin: null, communityWar: null, deltaWar: null };

    it.each<[string, Map<string, CommunitySums> | null, Partial<FigureContext>, Record<string, number | null>]>([
      ["4 offers give nothing", community(4, 4, 4), {}, none],
      ["5 offers but 4 picks give the pick rate only", community(5, 4, 2), {}, { ...none, communityPickRate: 80, deltaPick: -30 }],
      ["5 offers and 5 picks give everything", community(10, 5, 2), {}, { communityPickRate: 50, communityWinRate: 40, deltaPick: 0, deltaWin: 35, communityWar: 10, deltaWar: 25 }],
      ["no community baseline gives no community WAR", community(10, 5, 2), { communityBaselineWinratePct: null }, { communityWinRate: 40, communityWar: null, deltaWar: null }],
      ["no sums for the blessing", new Map(), {}, none],
      ["the columns unavailable", null, {}, none],
    ])("%s", (_, communityIndex, ctx, expected) => {
      // Personal: 4 of 8 picked (50 %), 3 of 4 won (75 %), WAR 35 over a 40 % baseline.
      expect(blessingFigures(ANCIENT, sums(8, 4, 3), context({ communityIndex, ...ctx }))).toMatchObject(expected);
    });

    it("gives no Δ win when the blessing was never picked", () => {
      const f = blessingFigures(ANCIENT, sums(8, 0, 0), context({ communityIndex: community(10, 5, 2) }));
      expect(f).toMatchObject({ communityWinRate: 40, deltaWin: null, communityWar: 10, deltaWar: null, deltaPick: -50 });
    });
  });
});

describe("indexes", () => {
  const elo = (character: string, blessing_id: string, value: number | null, runs: number): AncientEloRow => ({ ancient_id: ANCIENT, blessing_id, character, elo: value, runs_with_ancient: runs });

  it("keeps only the filtered character's ratings", () => {
    const rows = [elo("CHARACTER.SILENT", "A", 1600, 40), elo("CHARACTER.REGENT", "A", 1400, 12)];
    expect(buildEloIndex(rows, "CHARACTER.REGENT").get(pairKey(ANCIENT, "A"))).toEqual({ elo: 1400, runs: 12 });
    expect(buildEloIndex(rows, null).size).toBe(0);
  });

  it("sums community rows per ancient and blessing, counting non-numbers as 0", () => {
    const index = buildCommunityIndex([
      { ancient_id: ANCIENT, blessing_id: "A", offered: 3, picked: 1, wins_when_picked: 1 },
      { ancient_id: ANCIENT, blessing_id: "A", offered: "7", picked: null, wins_when_picked: 2 },
      { ancient_id: ANCIENT, blessing_id: "A", offered: 2 },
      { ancient_id: null, blessing_id: "A", offered: 50 },
    ]);
    expect([...index]).toEqual([[pairKey(ANCIENT, "A"), { offered: 5, picked: 1, winsWhenPicked: 3 }]]);
  });
});

describe("sortBlessingRows", () => {
  const row = (name: string, war: number | null, offered: number): BlessingRow =>
    ({ ...sums(offered, 1, 1, name), ...blessingFigures(ANCIENT, sums(offered, 1, 1, name), context()), ...blessingIdentity(name, {}), war }) as BlessingRow;
  const rows = [row("B", 2, 5), row("NEVER", null, 9), row("A", 10, 5), row("C", -4, 1)];
  const order = (sorted: BlessingRow[]) => sorted.map((r) => r.blessingId);

  it.each<[SortStateLike, string[]]>([
    [{ key: "war", dir: "desc" }, ["A", "B", "C", "NEVER"]],
    [{ key: "war", dir: "asc" }, ["NEVER", "C", "B", "A"]],
    [{ key: "offered", dir: "desc" }, ["NEVER", "B", "A", "C"]],
    [{ key: "blessing", dir: "asc" }, ["A", "B", "C", "NEVER"]],
    [{ key: "elo", dir: "desc" }, ["B", "NEVER", "A", "C"]],
  ])("sorts by %j", (sort, expected) => {
    expect(order(sortBlessingRows(rows, sort))).toEqual(expected);
  });
});

type SortStateLike = Parameters<typeof sortBlessingRows>[1];
