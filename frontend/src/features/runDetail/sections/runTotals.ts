import type { MapPoint, PlayerStats } from "../types";
import { fightOf, num, walkNodes } from "./nodes";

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

/**
 * The cards a point added to the deck. The game lists a picked reward card in the
 * point's `cards_gained` as well, so a pick counts only when no gained card of the
 * same id stands for it (each gained card answers for one pick).
 */
export function cardsAddedAt(stats: Pick<PlayerStats, "cards_gained" | "card_choices">): number {
  const unmatched = new Map<string, number>();
  for (const c of stats.cards_gained) unmatched.set(c.id, (unmatched.get(c.id) ?? 0) + 1);
  let picksNotGained = 0;
  for (const choice of stats.card_choices) {
    if (!choice.was_picked) continue;
    const left = unmatched.get(choice.card.id) ?? 0;
    if (left > 0) unmatched.set(choice.card.id, left - 1);
    else picksNotGained++;
  }
  return stats.cards_gained.length + picksNotGained;
}

const COMBAT_TALLY = { monster: "normal", elite: "elite", boss: "boss" } as const;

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
      const fight = fightOf(point);
      if (fight) t.combats[COMBAT_TALLY[fight.type]]++;
      else if (point.map_point_type === "rest_site") t.campfires++;
      const stats = point.player_stats[0];
      if (!stats) return;
      t.damage += num(stats.damage_taken);
      t.healed += num(stats.hp_healed);
      t.potionsUsed += stats.potion_used.length;
      t.cardsAdded += cardsAddedAt(stats);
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
