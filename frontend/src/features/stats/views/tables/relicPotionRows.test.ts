import { describe, expect, it } from "vitest";
import type { RelicRarity } from "../../../../gameData";
import type { RelicStatRow } from "../../types";
import { buildPotionEntries } from "./potionRows";
import { buildRelicEntries, type RelicCatalogue } from "./relicRows";

const RARITIES: Record<string, RelicRarity> = {
  "RELIC.BURNING_BLOOD": "starter",
  "RELIC.ANCHOR": "common",
  "RELIC.KUNAI": "uncommon",
  "RELIC.GIRYA": "rare",
  "RELIC.MEMBERSHIP_CARD": "shop",
  "RELIC.GOLDEN_IDOL": "event",
  "RELIC.ASTROLABE": "ancient",
};
const RELICS: RelicCatalogue = { rarityOf: (id) => RARITIES[id] ?? null, poolOf: () => "shared" };

// Held in `runs_with` runs: `wins_with` won, `losses_with` lost (all the rest unless given), the others abandoned.
const relic = (relic_id: string, runs_with: number, wins_with: number, character = "CHARACTER.IRONCLAD", losses_with = runs_with - wins_with): RelicStatRow => ({
  relic_id,
  character,
  count: runs_with,
  runs_with,
  wins_with,
  losses_with,
});

describe("relic entries", () => {
  it("shows the shares from 3 runs on but the delta only from 5", () => {
    const [four, five] = buildRelicEntries([relic("RELIC.ANCHOR", 4, 2), relic("RELIC.KUNAI", 5, 2)], 10, 20, null, false, RELICS);
    expect(four).toMatchObject({ inWins: 20, inLosses: 10, delta: null, winrate: 50 });
    expect(five).toMatchObject({ inWins: 20, inLosses: 15, delta: 5 });
  });

  it("sums a relic over characters and drops those held in fewer than 3 runs", () => {
    const rows = [relic("RELIC.ANCHOR", 2, 1), relic("RELIC.ANCHOR", 1, 1, "CHARACTER.SILENT"), relic("RELIC.KUNAI", 2, 2)];
    expect(buildRelicEntries(rows, 10, 10, null, false, RELICS).map((e) => [e.relicId, e.runsWith, e.winsWith, e.inLosses])).toEqual([["RELIC.ANCHOR", 3, 2, 10]]);
  });

  // Abandoned runs are held but neither won nor lost, and the lost runs of the summary leave
  // them out: counting them as losses put shares above 100 %.
  it.each([
    // runs with, wins with, losses with, lost runs in all, in losses
    [7, 1, 2, 2, 100], // four abandoned: 300 % if they counted
    [6, 2, 2, 11, 18.18], // 36.4 % if they counted
    [5, 0, 0, 5, 0], // only abandoned
    [5, 1, 4, 8, 50], // none abandoned
  ])("gives a relic held in %i runs, %i won and %i lost, of %i lost runs an in-losses share of %s percent", (runs, wins, losses, totalLosses, share) => {
    const [entry] = buildRelicEntries([relic("RELIC.RING_OF_THE_SNAKE", runs, wins, "CHARACTER.SILENT", losses)], 10, totalLosses, null, false, RELICS);
    expect(entry!.inLosses).toBeCloseTo(share, 2);
    expect(entry!.delta).toBeCloseTo(entry!.inWins - share, 2);
  });

  it("gives every in-losses share 0 when no run was lost, and no delta against the empty group", () => {
    const entries = buildRelicEntries([relic("RELIC.ANCHOR", 6, 2), relic("RELIC.KUNAI", 3, 0)], 4, 0, null, false, RELICS);
    expect(entries.map((e) => e.inLosses)).toEqual([0, 0]);
    expect(entries.map((e) => e.inWins)).toEqual([50, 0]);
    expect(entries[0]!.delta).toBeNull();
    // Only won runs in the filter: the same.
    expect(buildRelicEntries([relic("RELIC.ANCHOR", 6, 6, "CHARACTER.SILENT", 0)], 6, 0, null, false, RELICS)[0]!.delta).toBeNull();
    // Only lost runs: no won run to compare with either.
    expect(buildRelicEntries([relic("RELIC.ANCHOR", 6, 0, "CHARACTER.SILENT", 6)], 0, 6, null, false, RELICS)[0]!.delta).toBeNull();
  });

  it("keeps the relics a shop can sell when shop only is on", () => {
    const rows = Object.keys(RARITIES).map((id) => relic(id, 3, 1)).concat(relic("RELIC.NOT_IN_CATALOGUE", 3, 1));
    const shown = buildRelicEntries(rows, 10, 10, null, true, RELICS).map((e) => e.rarity);
    expect(shown).toEqual(["common", "uncommon", "rare", "shop"]);
    expect(buildRelicEntries(rows, 10, 10, null, false, RELICS).at(-1)?.rarity).toBe("unknown");
  });

  it("compares the relic's own win rate with the community's", () => {
    const community = [
      { relic_id: "RELIC.ANCHOR", runs_with: 60, wins_with: 20, losses_with: 40 },
      { relic_id: "RELIC.ANCHOR", runs_with: "40", wins_with: "20" },
    ];
    const [anchor, kunai] = buildRelicEntries([relic("RELIC.ANCHOR", 4, 3), relic("RELIC.KUNAI", 4, 3)], 10, 10, community, false, RELICS);
    expect(anchor).toMatchObject({ winrate: 75, communityWinrate: 40, deviation: 35 });
    expect(kunai).toMatchObject({ communityWinrate: null, deviation: null });
  });
});

describe("potion entries", () => {
  it.each([
    ["offered and drunk", { obtained: 4, used: 3 }, { useRate: 75, wasted: 1 }],
    ["drunk without an offer in the counted runs", { obtained: 0, used: 2 }, { useRate: 0, wasted: 0 }],
    ["listed with nothing at all", { obtained: 0, used: 0 }, { useRate: 0, wasted: 0 }],
  ])("%s", (_, counts, expected) => {
    const [entry] = buildPotionEntries([{ potion_id: "POTION.FIRE", ...counts }], null, () => "common");
    expect(entry).toMatchObject(expected);
    expect(Number.isFinite(entry!.useRate)).toBe(true);
  });

  it("sums community rows per potion for the deviation", () => {
    const community = [
      { potion_id: "POTION.FIRE", obtained: 10, used: 5 },
      { potion_id: "POTION.FIRE", obtained: 10, used: 3 },
    ];
    const [fire, block] = buildPotionEntries(
      [
        { potion_id: "POTION.FIRE", obtained: 4, used: 3 },
        { potion_id: "POTION.BLOCK", obtained: 2, used: 1 },
      ],
      community,
      () => null,
    );
    expect(fire).toMatchObject({ communityUseRate: 40, deviation: 35 });
    expect(block).toMatchObject({ communityUseRate: null, deviation: null });
  });
});
