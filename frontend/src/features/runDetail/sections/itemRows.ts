import type { CardRef, MapPoint, Player } from "../types";
import { num, walkNodes } from "./nodes";

export const DECK_TYPE_ORDER = ["attack", "skill", "power", "status", "curse", "quest"] as const;

export interface DeckGroup {
  type: string;
  cards: CardRef[];
}

/** Cards grouped by type in display order ("unknown" last), each group by the floor they were added. */
export function groupDeck(deck: readonly CardRef[], typeOf: (cardId: string) => string | null): DeckGroup[] {
  const byType = new Map<string, CardRef[]>();
  for (const c of deck) {
    const type = typeOf(c.id) ?? "unknown";
    byType.set(type, [...(byType.get(type) ?? []), c]);
  }
  // A stable sort keeps deck order among cards of the same floor.
  const sorted = (cards: CardRef[]) => [...cards].sort((a, b) => num(a.floor_added_to_deck) - num(b.floor_added_to_deck));
  return [...DECK_TYPE_ORDER, "unknown"].filter((t) => byType.has(t)).map((type) => ({ type, cards: sorted(byType.get(type)!) }));
}

/** A potion in the run file is its id, or an object carrying one. */
export function potionId(value: unknown): string | null {
  if (typeof value === "string") return value;
  if (typeof value === "object" && value !== null && typeof (value as { id?: unknown }).id === "string") return (value as { id: string }).id;
  return null;
}

export const DEFAULT_POTION_SLOTS = 3;

/** One entry per slot: the potion there, or null for an empty one. */
export function potionSlots(player: Pick<Player, "potions" | "max_potion_slot_count">): { slots: (string | null)[]; count: number; max: number } {
  const max = player.max_potion_slot_count || DEFAULT_POTION_SLOTS;
  const slots = Array.from({ length: max }, (_, i) => (i < player.potions.length ? potionId(player.potions[i]) : null));
  return { slots, count: player.potions.length, max };
}

export interface PotionUseRow {
  act: number;
  node: number;
  type: string;
  modelId: string | null;
  potions: string[];
}

export function potionUses(history: readonly (readonly MapPoint[])[]): PotionUseRow[] {
  return walkNodes(history)
    .filter((n) => (n.stats?.potion_used.length ?? 0) > 0)
    .map(({ act, node, type, stats, encounterRoom }) => ({ act, node, type, modelId: encounterRoom?.model_id ?? null, potions: stats!.potion_used }));
}

export const RELIC_RARITY_CLASSES: Readonly<Record<string, string>> = {
  starter: "text-gray-300 bg-gray-500/10 border-gray-500/30",
  common: "text-gray-300 bg-gray-500/10 border-gray-500/30",
  uncommon: "text-sky-300 bg-sky-500/10 border-sky-500/30",
  rare: "text-amber-300 bg-amber-500/10 border-amber-500/30",
  ancient: "text-indigo-300 bg-indigo-500/10 border-indigo-500/30",
  shop: "text-emerald-300 bg-emerald-500/10 border-emerald-500/30",
  event: "text-purple-300 bg-purple-500/10 border-purple-500/30",
};

export const POTION_RARITY_CLASSES: Readonly<Record<string, string>> = {
  common: "text-gray-300 bg-gray-500/10 border-gray-500/30",
  uncommon: "text-sky-300 bg-sky-500/10 border-sky-500/30",
  rare: "text-amber-300 bg-amber-500/10 border-amber-500/30",
  event: "text-purple-300 bg-purple-500/10 border-purple-500/30",
  token: "text-gray-300 bg-gray-500/10 border-gray-500/30",
};

const GREY = "text-gray-300 bg-gray-500/10 border-gray-500/30";

export function rarityChipClass(table: Readonly<Record<string, string>>, rarity: string | null | undefined): string {
  return (rarity && Object.hasOwn(table, rarity) && table[rarity]) || GREY;
}

/** The text colour alone, for used potions. */
export function rarityTextOnly(table: Readonly<Record<string, string>>, rarity: string | null | undefined): string {
  return rarityChipClass(table, rarity).split(" ")[0]!;
}
