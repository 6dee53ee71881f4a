import type { Monster, MonsterMove } from "../../../gameData";

/** Ascension values take over from this ascension up. */
export const MONSTER_ASCENSION_FROM = 8;
const NO_HP = 9999;

export function ascensionApplies(ascension: number | null | undefined): boolean {
  return ascension != null && ascension >= MONSTER_ASCENSION_FROM;
}

/** The HP text of a monster card: "min" or "min–max"; null when unknown. */
export function monsterHpRange(monster: Monster, ascension?: number | null): string | null {
  const asc = ascensionApplies(ascension);
  const min = (asc ? monster.min_hp_ascension : null) ?? monster.min_hp;
  const max = (asc ? monster.max_hp_ascension : null) ?? monster.max_hp;
  if ((min == null && max == null) || min === NO_HP) return null;
  if (max == null || max === min) return String(min ?? max);
  if (min == null) return String(max);
  return `${min}–${max}`;
}

/** The damage a move deals at the ascension, with its hit count; null for a move without damage. */
export function moveDamage(move: MonsterMove, ascension?: number | null): string | null {
  if (!move.damage) return null;
  const dmg = (ascensionApplies(ascension) ? move.damage.ascension : null) ?? move.damage.normal;
  return move.damage.hit_count > 1 ? `${dmg}×${move.damage.hit_count}` : String(dmg);
}
