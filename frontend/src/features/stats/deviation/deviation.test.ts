import { describe, expect, it } from "vitest";
import type { CardPickRow, RelicStatRow } from "../types";
import { cardDeviation, relicDeviation } from "./deviation";

const pick = (card_id: string, offered: number, picked: number, upgraded = false, character = "CHARACTER.IRONCLAD"): CardPickRow => ({
  card_id,
  character,
  upgraded,
  offered,
  picked,
  pick_rate: offered ? (picked / offered) * 100 : 0,
});
const community = (card_id: string, times_offered: number, times_picked: number, is_upgraded = false) => ({ card_id, is_upgraded, times_offered, times_picked });
const named = (id: string) => id;

describe("card deviation", () => {
  it("needs rows on both sides", () => {
    expect(cardDeviation([], [community("A", 10, 5)], named)).toBeNull();
    expect(cardDeviation([pick("A", 10, 5)], [], named)).toBeNull();
  });

  it("sums base forms over characters and leaves out small or unknown samples", () => {
    const result = cardDeviation(
      [
        pick("A", 2, 2),
        pick("A", 2, 2, false, "CHARACTER.SILENT"), // 4 offers in all: enters
        pick("A", 50, 0, true), // upgraded: not compared
        pick("B", 2, 2), // offered twice: left out however many community offers
        pick("C", 10, 0),
        pick("D", 10, 10),
      ],
      [community("A", 100, 50), community("A", 100, 50, true), community("B", 1000, 10), community("C", 10, 5), community("D", 10, 5)],
      (id) => (id === "D" ? null : id),
    );
    expect(result).toEqual({
      signature: [{ id: "A", name: "A", personalRate: 100, communityRate: 50, delta: 50 }],
      ignored: [{ id: "C", name: "C", personalRate: 0, communityRate: 50, delta: -50 }],
    });
  });

  it("keeps five a side, the most negative first among the ignored", () => {
    const ids = ["a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m"];
    const personal = ids.map((id, i) => pick(id, 20, i)); // rates 0, 5, .., 60
    const theirs = ids.map((id) => community(id, 10, 3)); // 30 each: six below, g level, six above
    const result = cardDeviation(personal, theirs, named)!;
    expect(result.signature.map((r) => r.id)).toEqual(["m", "l", "k", "j", "i"]);
    expect(result.ignored.map((r) => r.id)).toEqual(["a", "b", "c", "d", "e"]);
  });
});

describe("relic deviation", () => {
  const relic = (relic_id: string, runs_with: number, wins_with: number): RelicStatRow => ({ relic_id, character: "C", count: runs_with, runs_with, wins_with, losses_with: runs_with - wins_with });

  it("compares win rates with the relic, every relic with enough runs kept", () => {
    const result = relicDeviation(
      [relic("R1", 4, 4), relic("R2", 2, 0), relic("R3", 10, 1)],
      [
        { relic_id: "R1", runs_with: 10, wins_with: 5 },
        { relic_id: "R2", runs_with: 10, wins_with: 9 },
        { relic_id: "R3", runs_with: 5, wins_with: 1 },
        { relic_id: "R3", runs_with: 5, wins_with: 1 },
      ],
      (id) => `name ${id}`,
    );
    expect(result?.signature).toEqual([{ id: "R1", name: "name R1", personalRate: 100, communityRate: 50, delta: 50 }]);
    expect(result?.ignored.map((r) => [r.id, r.delta])).toEqual([["R3", -10]]);
  });
});
