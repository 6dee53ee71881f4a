import { describe, expect, it } from "vitest";
import type { Monster } from "../../../gameData";
import { monsterHpRange, moveDamage } from "./monsterFigures";

const monster = (hp: Partial<Monster>): Monster =>
  ({ key: "M", name: "M", type: "normal", min_hp: 40, max_hp: 44, min_hp_ascension: 42, max_hp_ascension: 46, moves: [], ...hp }) as Monster;

describe("monster figures", () => {
  it.each([
    ["normal values below ascension 8", monster({}), 7, "40–44"],
    ["ascension values from 8", monster({}), 8, "42–46"],
    ["normal values without an ascension", monster({}), undefined, "40–44"],
    ["one number when min equals max", monster({ max_hp: 40 }), 0, "40"],
    ["falls back when there is no ascension value", monster({ min_hp_ascension: null, max_hp_ascension: null }), 10, "40–44"],
    ["nothing for the 9999 marker", monster({ min_hp: 9999, max_hp: 9999 }), 0, null],
  ])("%s", (_name, m, asc, expected) => {
    expect(monsterHpRange(m, asc)).toBe(expected);
  });

  it("uses ascension damage from 8 and shows the hit count", () => {
    const move = { id: "a", name: "A", intent: "", damage: { normal: 5, ascension: 6, hit_count: 2 }, block: null, heal: null, powers: null };
    expect(moveDamage(move, 7)).toBe("5×2");
    expect(moveDamage(move, 8)).toBe("6×2");
    expect(moveDamage({ ...move, damage: null }, 8)).toBeNull();
  });
});
