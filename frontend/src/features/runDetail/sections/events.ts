import { formatEventOptionTitle, toEventOptionKey } from "../../../gameData";
import type { CardRef, LocalizedText, MapPoint } from "../types";
import { num, walkNodes } from "./nodes";

export interface EventRow {
  act: number;
  node: number;
  eventId: string | null;
  choices: (LocalizedText | null)[];
  hpDelta: number;
  goldDelta: number;
  cardsGained: CardRef[];
  hp: number;
  maxHp: number;
}

export function eventRows(history: readonly (readonly MapPoint[])[]): EventRow[] {
  return walkNodes(history)
    .filter((n) => n.mapType === "unknown" && (n.stats?.event_choices.length ?? 0) > 0)
    .map(({ act, node, stats, room, fight }) => {
      const s = stats!;
      // An event that led into a fight names the event, not the encounter after it.
      const event = room && room !== fight?.room ? room : null;
      return {
        act,
        node,
        eventId: event?.model_id ?? null,
        choices: s.event_choices.map((c) => c.title),
        hpDelta: num(s.hp_healed) - num(s.damage_taken),
        goldDelta: num(s.gold_gained) - num(s.gold_spent) - num(s.gold_lost),
        cardsGained: s.cards_gained,
        hp: num(s.current_hp),
        maxHp: num(s.max_hp),
      };
    });
}

/**
 * The name of an event choice: the option's own name when the names know it,
 * else a title made from its key; "?" for a choice without one.
 */
export function eventChoiceName(title: LocalizedText | null, resolve: (id: string) => string): string {
  if (!title?.key) return "?";
  const option = toEventOptionKey(title.key);
  if (option) {
    const name = resolve(option);
    if (name !== option) return name;
  }
  return formatEventOptionTitle(title.key);
}

/** "+30" / "-5"; an empty text for no change. */
export function signed(delta: number): string {
  if (delta === 0) return "";
  return delta > 0 ? `+${delta}` : String(delta);
}
