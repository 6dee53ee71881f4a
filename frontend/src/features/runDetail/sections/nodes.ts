import type { MapPoint, PlayerStats, Room } from "../types";

export type FightType = "monster" | "elite" | "boss";

const FIGHT_TYPES: ReadonlySet<string> = new Set<FightType>(["monster", "elite", "boss"]);
const EVENT_POINTS: ReadonlySet<string> = new Set(["unknown", "event"]);

/** A room in which a fight was fought. */
export const isFightRoom = (room: Room) => FIGHT_TYPES.has(room.room_type);

/** A fight fought at a map point: its kind and the room that holds its encounter. */
export interface Fight {
  type: FightType;
  room: Room | null;
}

/**
 * The fight of a map point, if it had one. Fight points are fights by their own
 * type. A "?" point is one when any of its rooms is a fight room: the game writes
 * a "?" that turned into a fight as an unknown point whose room is a monster or
 * elite room, and an event that started a fight as an event room followed by it.
 */
export function fightOf(point: MapPoint): Fight | null {
  const type = point.map_point_type;
  if (FIGHT_TYPES.has(type)) return { type: type as FightType, room: point.rooms.find(isFightRoom) ?? point.rooms[0] ?? null };
  if (!EVENT_POINTS.has(type)) return null;
  const room = point.rooms.find(isFightRoom);
  return room ? { type: room.room_type as FightType, room } : null;
}

/**
 * The type a point is shown as, by every view of a run: a "?" point that had a fight
 * is that fight, whether it turned into one or its event led into one (as the run's
 * killer, the fight counts and the combats list do); any other point keeps its map type.
 */
export const shownType = (point: MapPoint): string => fightOf(point)?.type ?? point.map_point_type;

/**
 * The type a run's killer is shown with. A run's summary carries the type of its last
 * map point, and a death in a "?" that turned into a fight would read as an event
 * beside the name of the encounter that dealt it: an encounter, not an event, ends
 * a lost run there, so it shows as that fight ("?" rooms hold monster or elite fights).
 */
export function killerType(killedBy: string | null | undefined, pointType: string, result: string): string {
  if (result !== "loss" || !EVENT_POINTS.has(pointType) || !killedBy?.startsWith("ENCOUNTER.")) return pointType;
  return killedBy.endsWith("_ELITE") ? "elite" : "monster";
}

/** The ids an encounter is named by: the encounter itself, else its monsters. */
export const encounterIds = (room: Room | null | undefined): string[] => (room?.model_id ? [room.model_id] : (room?.monster_ids ?? []));

/** A map point with its place in the run and the parts the sections read. */
export interface NodeAt {
  /** 1-based act and node numbers. */
  act: number;
  node: number;
  /** The type the point is shown as (`shownType`). */
  type: string;
  /** The game's own map point type. */
  mapType: string;
  stats: PlayerStats | null;
  room: Room | null;
  fight: Fight | null;
  /** The room whose encounter the point's rewards came from: its fight's room, else its first room. */
  encounterRoom: Room | null;
}

/** Every map point of the run in order; only the first stats entry is read. */
export function walkNodes(history: readonly (readonly MapPoint[])[]): NodeAt[] {
  const out: NodeAt[] = [];
  history.forEach((act, a) =>
    act.forEach((point, n) => {
      const fight = fightOf(point);
      const room = point.rooms[0] ?? null;
      out.push({
        act: a + 1,
        node: n + 1,
        type: shownType(point),
        mapType: point.map_point_type,
        stats: point.player_stats[0] ?? null,
        room,
        fight,
        encounterRoom: fight?.room ?? room,
      });
    }),
  );
  return out;
}

/** Run files may leave numbers out; they count as 0. */
export const num = (value: number | null | undefined): number => value ?? 0;
