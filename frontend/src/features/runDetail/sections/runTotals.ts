import type { MapPoint } from "../types";
import { num, walkNodes } from "./nodes";

export interface GoldTotals {
  spent: number;
  lost: number;
  stolen: number;
  final: number;
  total: number;
}

export interface RunTotals {
  damage: number;
  healed: number;
  gold: GoldTotals;
  combats: { normal: number; elite: number; boss: number };
  turns: number;
  cardsAdded: number;
  cardsUpgraded: number;
  potionsUsed: number;
  campfires: number;
  rests: number;
  smiths: number;
}

export function computeGoldTotals(history: readonly (readonly MapPoint[])[]): GoldTotals {
  let spent = 0;
  let lost = 0;
  let stolen = 0;
  let final = 0;
  for (const { stats } of walkNodes(history)) {
    if (!stats) continue;
    spent += num(stats.gold_spent);
    lost += num(stats.gold_lost);
    stolen += num(stats.gold_stolen);
    final = num(stats.current_gold);
  }
  return { spent, lost, stolen, final, total: final + spent + lost + stolen };
}

/** The figures of the run totals panel. */
export function computeRunTotals(history: readonly (readonly MapPoint[])[]): RunTotals {
  const t: RunTotals = {
    damage: 0,
    healed: 0,
    gold: computeGoldTotals(history),
    combats: { normal: 0, elite: 0, boss: 0 },
    turns: 0,
    cardsAdded: 0,
    cardsUpgraded: 0,
    potionsUsed: 0,
    campfires: 0,
    rests: 0,
    smiths: 0,
  };
  history.forEach((act) =>
    act.forEach((point) => {
      const type = point.map_point_type;
      if (type === "monster") t.combats.normal++;
      else if (type === "elite") t.combats.elite++;
      else if (type === "boss") t.combats.boss++;
      else if (type === "rest_site") t.campfires++;
      const stats = point.player_stats[0];
      if (!stats) return;
      t.damage += num(stats.damage_taken);
      t.healed += num(stats.hp_healed);
      t.potionsUsed += stats.potion_used.length;
      t.cardsAdded += stats.cards_gained.length + stats.card_choices.filter((c) => c.was_picked).length;
      t.cardsUpgraded += stats.upgraded_cards.length;
      for (const choice of stats.rest_site_choices) {
        const c = choice.toLowerCase();
        if (c.includes("rest") || c.includes("heal")) t.rests++;
        else if (c.includes("smith") || c.includes("upgrade")) t.smiths++;
      }
      for (const room of point.rooms) t.turns += num(room.turns_taken);
    }),
  );
  return t;
}
