import type { MapPoint, PlayerStats, Room } from "../types";

/** A map point with its place in the run and the parts the sections read. */
export interface NodeAt {
  /** 1-based act and node numbers. */
  act: number;
  node: number;
  type: string;
  stats: PlayerStats | null;
  room: Room | null;
}

/** Every map point of the run in order; only the first stats entry and the first room are read. */
export function walkNodes(history: readonly (readonly MapPoint[])[]): NodeAt[] {
  const out: NodeAt[] = [];
  history.forEach((act, a) =>
    act.forEach((point, n) =>
      out.push({ act: a + 1, node: n + 1, type: point.map_point_type, stats: point.player_stats[0] ?? null, room: point.rooms[0] ?? null }),
    ),
  );
  return out;
}

/** Run files may leave numbers out; they count as 0. */
export const num = (value: number | null | undefined): number => value ?? 0;
