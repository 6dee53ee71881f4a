import type { MapPoint } from "../types";
import { num, shownType } from "./nodes";

export type MarkerKind = "elite" | "shop" | "event" | "rest";

export interface ChartPosition {
  x: number;
  /** The type the point is shown as everywhere on the page, so a "?" that became a fight is that fight. */
  type: string;
  actLabel: string;
  /** 0-based index of the act, for a heading in the interface language. */
  actIndex?: number;
  /** 0-based index of the node within its act. */
  nodeIndex: number;
}

export interface HpPoint extends ChartPosition {
  hp: number;
  maxHp: number;
  damage: number;
  healed: number;
}

export interface GoldPoint extends ChartPosition {
  gold: number;
  gained: number;
  spent: number;
  lost: number;
  stolen: number;
}

export interface ChartSeries<P> {
  points: P[];
  actBoundaries: number[];
  markers: { x: number; kind: MarkerKind }[];
}

const ROMAN = ["I", "II", "III", "IV"];

/** "Act I" to "Act IV", then "Act 5" and on. */
export function actLabel(actIndex: number): string {
  return `Act ${ROMAN[actIndex] ?? actIndex + 1}`;
}

function markerKind(type: string): MarkerKind | null {
  switch (type) {
    case "elite":
      return "elite";
    case "shop":
      return "shop";
    case "event":
    case "unknown":
      return "event";
    case "rest_site":
    case "rest":
      return "rest";
    default:
      return null;
  }
}

/**
 * One x position per map point; a point without stats takes its place but
 * draws nothing. Acts are split by boundaries, notable nodes get markers.
 */
function buildSeries<P>(history: readonly (readonly MapPoint[])[], pick: (pos: ChartPosition, point: MapPoint) => P): ChartSeries<P> {
  const series: ChartSeries<P> = { points: [], actBoundaries: [], markers: [] };
  let x = 0;
  history.forEach((act, a) => {
    if (x > 0) series.actBoundaries.push(x);
    act.forEach((point, n) => {
      if (point.player_stats.length > 0) {
        const type = shownType(point);
        const kind = markerKind(type);
        if (kind) series.markers.push({ x, kind });
        series.points.push(pick({ x, type, actLabel: actLabel(a), actIndex: a, nodeIndex: n }, point));
      }
      x++;
    });
  });
  return series;
}

export function hpSeries(history: readonly (readonly MapPoint[])[]): ChartSeries<HpPoint> {
  return buildSeries(history, (pos, point) => {
    const s = point.player_stats[0]!;
    return { ...pos, hp: num(s.current_hp), maxHp: num(s.max_hp), damage: num(s.damage_taken), healed: num(s.hp_healed) };
  });
}

export function goldSeries(history: readonly (readonly MapPoint[])[]): ChartSeries<GoldPoint> {
  return buildSeries(history, (pos, point) => {
    const s = point.player_stats[0]!;
    return { ...pos, gold: num(s.current_gold), gained: num(s.gold_gained), spent: num(s.gold_spent), lost: num(s.gold_lost), stolen: num(s.gold_stolen) };
  });
}

/** First line of a chart tooltip: "Act II — Node 3 (elite)". */
export function pointHeading(p: ChartPosition): string {
  return `${p.actLabel} — Node ${p.nodeIndex + 1}${p.type ? ` (${p.type})` : ""}`;
}

export const MARKER_COLORS: Readonly<Record<MarkerKind, string>> = { elite: "#eab308", shop: "#10b981", event: "#a855f7", rest: "#3b82f6" };

/** Opacity of a kind's lines: the hovered kind stands out, the rest fade; no hover shows all alike. */
export function markerOpacity(kind: MarkerKind, hovered: MarkerKind | null): number {
  if (hovered === null) return 0.4;
  return kind === hovered ? 0.85 : 0.08;
}
