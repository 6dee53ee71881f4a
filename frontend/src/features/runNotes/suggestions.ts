import Fuse from "fuse.js";
import {
  BETA_DATA,
  CARDS,
  MONSTERS,
  POTIONS,
  RELICS,
  getCardRarity,
  getDisplayName,
  getPotionRarity,
  getRelicRarity,
  type BetaData,
  type MonsterTables,
} from "../../gameData";
import type { MentionType } from "./mentions";

export interface MentionEntry {
  type: MentionType;
  id: string;
  name: string;
  rarity: string;
}

export interface MentionTables {
  beta: BetaData;
  cards: Readonly<Record<string, unknown>>;
  relics: Readonly<Record<string, unknown>>;
  potions: Readonly<Record<string, unknown>>;
  monsters: MonsterTables;
}

export const SUGGESTION_LIMIT = 15;

const idsOf = (beta: Readonly<Record<string, unknown>> | undefined, shipped: Readonly<Record<string, unknown>>) => [
  ...new Set([...Object.keys(beta ?? {}), ...Object.keys(shipped)]),
];

/** Every entity that can be mentioned: cards, relics, monsters, potions, in that order. */
export function buildMentionEntries(tables: MentionTables): MentionEntry[] {
  const entries: MentionEntry[] = [];
  for (const id of idsOf(tables.beta.cards, tables.cards)) {
    entries.push({ type: "card", id, name: getDisplayName(id), rarity: getCardRarity(id) ?? "common" });
  }
  for (const id of idsOf(tables.beta.relics, tables.relics)) {
    entries.push({ type: "relic", id, name: getDisplayName(id), rarity: getRelicRarity(id) ?? "common" });
  }
  for (const [key, monster] of Object.entries(tables.monsters.monsters)) {
    entries.push({ type: "monster", id: `MONSTER.${key}`, name: monster.name, rarity: monster.type ?? "normal" });
  }
  for (const id of idsOf(tables.beta.potions, tables.potions)) {
    entries.push({ type: "potion", id, name: getDisplayName(id), rarity: getPotionRarity(id) ?? "common" });
  }
  return entries;
}

export type MentionSearch = (query: string) => MentionEntry[];

/** A search over the entries' names: the first entries for an empty query, else the best matches. */
export function createMentionSearch(entries: readonly MentionEntry[]): MentionSearch {
  const fuse = new Fuse(entries, { keys: ["name"], threshold: 0.35, distance: 100 });
  return (query) =>
    query === "" ? entries.slice(0, SUGGESTION_LIMIT) : fuse.search(query, { limit: SUGGESTION_LIMIT }).map((r) => r.item);
}

let shared: MentionSearch | null = null;

/** The search over the shipped catalogue, built on first use and kept. */
export function searchMentions(query: string): MentionEntry[] {
  shared ??= createMentionSearch(
    buildMentionEntries({ beta: BETA_DATA, cards: CARDS, relics: RELICS, potions: POTIONS, monsters: MONSTERS }),
  );
  return shared(query);
}

export const LIST_WIDTH = 288;
export const LIST_MAX_HEIGHT = 256;

/**
 * Where the suggestion list opens for typed text at `rect`: 4 pixels under it
 * at its left edge, pulled in from the window's right edge, and above the
 * text when it would pass the bottom.
 */
export function suggestionPosition(
  rect: { left: number; top: number; bottom: number },
  viewport: { width: number; height: number },
): { left: number; top: number } {
  let left = rect.left;
  if (left + LIST_WIDTH > viewport.width) left = Math.max(8, viewport.width - (LIST_WIDTH + 8));
  let top = rect.bottom + 4;
  if (top + LIST_MAX_HEIGHT > viewport.height) top = rect.top - 260;
  return { left, top };
}

/** Moves the highlighted row, stopping at the ends. */
export function moveHighlight(index: number, key: "ArrowUp" | "ArrowDown", count: number): number {
  if (count === 0) return 0;
  return key === "ArrowUp" ? Math.max(0, index - 1) : Math.min(count - 1, index + 1);
}
