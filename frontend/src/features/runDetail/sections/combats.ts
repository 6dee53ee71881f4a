import type { MapPoint } from "../types";
import { encounterIds, num, walkNodes } from "./nodes";

export interface CombatRow {
  act: number;
  node: number;
  type: string;
  entries: string[];
  turns: number;
  damage: number;
  healed: number;
  hp: number;
  maxHp: number;
}

/** Every fight with stats, "?" points that turned into fights among them, shown as the fight they were. */
export function combatRows(history: readonly (readonly MapPoint[])[]): CombatRow[] {
  return walkNodes(history)
    .filter((n) => n.fight && n.stats)
    .map(({ act, node, fight, stats }) => ({
      act,
      node,
      type: fight!.type,
      entries: encounterIds(fight!.room),
      turns: num(fight!.room?.turns_taken),
      damage: num(stats!.damage_taken),
      healed: num(stats!.hp_healed),
      hp: num(stats!.current_hp),
      maxHp: num(stats!.max_hp),
    }));
}

/** A fight is heavy from 1.5 times the average damage, and never below 10. */
export function heavyThreshold(rows: readonly Pick<CombatRow, "damage">[]): number {
  if (rows.length === 0) return 10;
  const average = rows.reduce((sum, r) => sum + r.damage, 0) / rows.length;
  return Math.max(1.5 * average, 10);
}
