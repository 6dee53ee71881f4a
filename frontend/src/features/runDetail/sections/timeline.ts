import type { MapPoint, PlayerStats } from "../types";
import { encounterIds, fightOf, isFightRoom, num } from "./nodes";

export const nodeKey = (actIndex: number, nodeIndex: number) => `${actIndex}-${nodeIndex}`;

export function hasNodeDetails(stats: PlayerStats | null | undefined): boolean {
  if (!stats) return false;
  return (
    stats.card_choices.length > 0 ||
    stats.relic_choices.length > 0 ||
    stats.rest_site_choices.length > 0 ||
    stats.potion_used.length > 0 ||
    stats.event_choices.length > 0 ||
    stats.cards_removed.length > 0 ||
    stats.ancient_choice.length > 0
  );
}

/** Keys of the nodes of one act that have something to expand. */
export function expandableKeys(act: readonly MapPoint[], actIndex: number): string[] {
  return act.flatMap((p, n) => (hasNodeDetails(p.player_stats[0]) ? [nodeKey(actIndex, n)] : []));
}

/** Expands every key, or collapses them all when every one is already expanded. */
export function toggleAll(expanded: ReadonlySet<string>, keys: readonly string[]): Set<string> {
  const next = new Set(expanded);
  const allOpen = keys.length > 0 && keys.every((k) => expanded.has(k));
  for (const k of keys) {
    if (allOpen) next.delete(k);
    else next.add(k);
  }
  return next;
}

const COMBAT = new Set(["monster", "elite", "boss", "combat"]);

/** One thing met at a node: an encounter or monster (with the monster tooltip), or an event. */
export interface MetEntry {
  id: string;
  kind: "monster" | "event";
}

/**
 * What was met at a node: the encounter (or its monsters) of a fight, the event of a
 * "?" point. A "?" point is read room by room, so one that turned into a fight, or an
 * event that led into one, shows the encounter it was.
 */
export function metEntries(point: MapPoint): MetEntry[] {
  const room = point.rooms[0];
  if (COMBAT.has(point.map_point_type)) return encounterIds(fightOf(point)?.room ?? room).map((id) => ({ id, kind: "monster" }));
  if (point.map_point_type !== "unknown" && point.map_point_type !== "event") return [];
  return point.rooms.flatMap((r): MetEntry[] =>
    isFightRoom(r) ? encounterIds(r).map((id) => ({ id, kind: "monster" })) : r.model_id ? [{ id: r.model_id, kind: "event" }] : [],
  );
}

/** Turns of every room of a node: an event that led into a fight took the fight's turns. */
export const nodeTurns = (point: MapPoint): number => point.rooms.reduce((sum, r) => sum + num(r.turns_taken), 0);

/** The last node of the last act is where a lost run ended. */
export function isDeathNode(history: readonly (readonly MapPoint[])[], actIndex: number, nodeIndex: number, result: string): boolean {
  return result === "loss" && actIndex === history.length - 1 && nodeIndex === history[actIndex]!.length - 1;
}
