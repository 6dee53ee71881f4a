import Fuse from "fuse.js";
import { getEncounterMonsters, monsterImageUrl } from "../../../../gameData";
import type { GameNames, KilledByRow } from "../../types";
import { entityName } from "../shared/names";
import { percentOf } from "../shared/series";
import { num, str, type CommunityDeathRow, type CommunityRows } from "./community";

export const OTHERS_ID = "others";
const NAMED_SLICES = 10;

/** The acts worth offering as a choice: known ones only, in id order. */
export function actChoices(rows: readonly KilledByRow[]): string[] {
  const acts = new Set<string>();
  for (const row of rows) if (row.last_act && row.last_act !== "UNKNOWN") acts.add(row.last_act);
  return [...acts].sort();
}

const NUMBERED_ACT = /ACT_([A-Za-z0-9]+)$/;

/** "ACT.ACT_2" reads "Act 2" (through `numbered`); other acts by their name. */
export function actChoiceLabel(id: string, gameNames: GameNames, numbered: (n: string) => string): string {
  const match = NUMBERED_ACT.exec(id);
  return match ? numbered(match[1]!) : entityName(id, gameNames);
}

/**
 * The words a slice's encounter type is shown with. Run files call an ordinary fight
 * "monster", which the charts name "normal"; a type without a label of its own
 * (the backend's "unknown" among them) reads as unknown rather than as a raw id.
 */
export function deathTypeLabel(type: string, labels: { types: Readonly<Record<string, string>>; unknown: string }): string {
  const key = type.toLowerCase();
  return labels.types[key === "monster" ? "normal" : key] ?? labels.unknown;
}

export interface DeathEntry {
  id: string;
  name: string;
  type: string;
  count: number;
  image: string | null;
}

function firstMonsterImage(encounterId: string): string | null {
  const first = getEncounterMonsters(encounterId)[0];
  return first ? monsterImageUrl(first) : null;
}

/** The rows of one act (or all) summed per killer, most deaths first. */
export function deathEntries(rows: readonly KilledByRow[], act: string | null, gameNames: GameNames): DeathEntry[] {
  const byName = new Map<string, DeathEntry>();
  for (const row of rows) {
    if (act !== null && row.last_act !== act) continue;
    const entry = byName.get(row.name);
    if (entry) entry.count += row.count;
    else byName.set(row.name, { id: row.name, name: entityName(row.name, gameNames), type: row.encounter_type, count: row.count, image: null });
  }
  const entries = [...byName.values()].filter((e) => e.count > 0);
  for (const entry of entries) entry.image = firstMonsterImage(entry.id);
  // Array.prototype.sort is stable: equal counts keep the backend's order.
  return entries.sort((a, b) => b.count - a.count);
}

/** Fuzzy narrowing by name, best match first; an empty query keeps everything in order. */
export function searchEntries(entries: readonly DeathEntry[], query: string): DeathEntry[] {
  const q = query.trim();
  if (!q) return [...entries];
  return new Fuse(entries, { keys: ["name"], threshold: 0.4 }).search(q).map((r) => r.item);
}

/** Each killer's share of all community deaths, in percent; null when there is nothing to compare with. */
export function communityShares(rows: CommunityRows<CommunityDeathRow>): Map<string, number> | null {
  if (!rows || rows.length === 0) return null;
  const counts = new Map<string, number>();
  let total = 0;
  for (const row of rows) {
    const id = str(row.name) || str(row.killed_by);
    const count = num(row.death_count) ?? 0;
    if (!id || count <= 0) continue;
    counts.set(id, (counts.get(id) ?? 0) + count);
    total += count;
  }
  if (total === 0) return null;
  return new Map([...counts].map(([id, count]) => [id, percentOf(count, total)]));
}

/**
 * The killers "Others" gathers from `rows`, for the act and the search a chart shows:
 * what it would gather from a newer summary of the runs.
 */
export function gatheredIds(rows: readonly KilledByRow[], act: string | null, query: string, gameNames: GameNames): string[] {
  return searchEntries(deathEntries(rows, act, gameNames), query)
    .slice(NAMED_SLICES)
    .map((e) => e.id);
}

export interface Slice {
  id: string;
  name: string;
  /** Encounter type; null for "Others". */
  type: string | null;
  count: number;
  /** Share of the slices shown, in percent. */
  percent: number;
  image: string | null;
  /** Share of all community deaths, or null without community figures (and for "Others"). */
  communityShare: number | null;
}

export interface SliceSet {
  slices: Slice[];
  /** Whether entries beyond the named ones exist (so "Hide Others" means something). */
  hasOthers: boolean;
  /** Ids of the named slices, what the "Others" drill-down excludes. */
  topNames: string[];
  /** Ids gathered in "Others" (also when it is hidden). */
  otherIds: string[];
}

export function buildSlices(
  entries: readonly DeathEntry[],
  options: { hideOthers: boolean; othersName: string; community: Map<string, number> | null },
): SliceSet {
  const named = entries.slice(0, NAMED_SLICES);
  const rest = entries.slice(NAMED_SLICES);
  const parts: Omit<Slice, "percent">[] = named.map((e) => ({ ...e, communityShare: options.community ? (options.community.get(e.id) ?? 0) : null }));
  if (rest.length > 0 && !options.hideOthers) {
    const count = rest.reduce((sum, e) => sum + e.count, 0);
    parts.push({ id: OTHERS_ID, name: options.othersName, type: null, count, image: null, communityShare: null });
  }
  const total = parts.reduce((sum, s) => sum + s.count, 0);
  return {
    slices: parts.map((s) => ({ ...s, percent: percentOf(s.count, total) })),
    hasOthers: rest.length > 0,
    topNames: named.map((e) => e.id),
    otherIds: rest.map((e) => e.id),
  };
}

// ---- Ring geometry -------------------------------------------------------

/** The ring as designed for a wide card; narrower cards scale it down so the labels still fit. */
const BASE = { inner: 70, outer: 115, label: 141, labelMin: 135, bandFrom: 70, bandSpan: 45, bandMin: 74 } as const;
export const LABEL_GAP = 28;
const START_ANGLE = 90;
const PADDING_ANGLE = 2;
const MIN_SCALE = 0.4;
/** Blank between the label column and the card's edge. */
const EDGE = 8;
/** Horizontal run of the leader line's last leg before the text. */
const TEXT_OFFSET = 4;

export interface RingGeometry {
  cx: number;
  cy: number;
  inner: number;
  outer: number;
  label: number;
  labelMin: number;
  scale: number;
  /** Room for a label's text, from its anchor to the card's edge. */
  textRoom: number;
  height: number;
}

/** Fits the ring so that `labelWidth` pixels of text stay inside the card on both sides. */
export function ringGeometry(width: number, height: number, labelWidth: number): RingGeometry {
  const half = width / 2;
  const scale = Math.min(1, Math.max(MIN_SCALE, (half - EDGE - TEXT_OFFSET - labelWidth) / BASE.label));
  const label = BASE.label * scale;
  return {
    cx: half,
    cy: height / 2,
    inner: BASE.inner * scale,
    outer: BASE.outer * scale,
    label,
    labelMin: BASE.labelMin * scale,
    scale,
    textRoom: Math.max(0, half - label - TEXT_OFFSET - EDGE),
    height,
  };
}

export interface SliceAngles {
  startAngle: number;
  endAngle: number;
  midAngle: number;
}

/**
 * Where the chart library puts each slice of a clockwise ring from twelve o'clock
 * with a 2-degree gap after every slice (a lone slice gets none); mirrored here so
 * labels and bands can be laid out before the ring is drawn.
 */
export function sliceAngles(counts: readonly number[]): SliceAngles[] {
  const total = counts.reduce((a, b) => a + b, 0);
  if (total <= 0) return [];
  const padding = counts.length > 1 ? PADDING_ANGLE : 0;
  const available = 360 - counts.length * padding;
  const out: SliceAngles[] = [];
  let start = START_ANGLE;
  counts.forEach((count, i) => {
    if (i > 0) start = out[i - 1]!.endAngle - padding;
    const end = start - (count / total) * available;
    out.push({ startAngle: start, endAngle: end, midAngle: (start + end) / 2 });
  });
  return out;
}

const RAD = Math.PI / 180;

export function polar(cx: number, cy: number, radius: number, angle: number): { x: number; y: number } {
  return { x: cx + radius * Math.cos(-angle * RAD), y: cy + radius * Math.sin(-angle * RAD) };
}

export interface Band {
  from: number;
  to: number;
  /** Beyond the outer edge (community share larger): drawn behind the slice. */
  behind: boolean;
}

/**
 * The community band of a slice: its radius grows with community share / personal
 * share, reaching the outer edge where both are equal. Outward it stops short of the
 * labels so a far larger community share cannot run across the card.
 */
export function communityBand(personal: number, community: number | null, g: RingGeometry): Band | null {
  if (community === null || !(personal > 0)) return null;
  const radius = Math.max(BASE.bandMin, BASE.bandFrom + BASE.bandSpan * (community / personal)) * g.scale;
  if (Math.abs(radius - g.outer) < 0.5) return null;
  if (radius < g.outer) return { from: radius, to: g.outer, behind: false };
  return { from: g.outer, to: Math.min(radius, g.labelMin - 2 * g.scale), behind: true };
}

export interface LabelPlacement {
  /** Where the leader line leaves the slice. */
  start: { x: number; y: number };
  /** Where the text is anchored (end on the left side, start on the right). */
  x: number;
  y: number;
  side: "left" | "right";
}

/** Vertical room a two-line label needs above and below its anchor. */
const LABEL_TOP = 12;
const LABEL_BOTTOM = 16;

/**
 * Labels stand on their slice's side at the label radius, then are spread so that
 * neighbours keep LABEL_GAP apart and the column stays inside the card, in at most
 * six passes; each stays at least the minimum distance from the centre.
 */
export function placeLabels(angles: readonly SliceAngles[], g: RingGeometry): LabelPlacement[] {
  const placed = angles.map((a) => {
    const p = polar(g.cx, g.cy, g.label, a.midAngle);
    return { start: polar(g.cx, g.cy, g.outer + 2, a.midAngle), x: p.x, y: p.y, side: (Math.cos(a.midAngle * RAD) >= 0 ? "right" : "left") as "left" | "right" };
  });
  const top = LABEL_TOP;
  const bottom = g.height - LABEL_BOTTOM;
  for (const side of ["left", "right"] as const) {
    const column = placed.filter((p) => p.side === side).sort((a, b) => a.y - b.y);
    for (let pass = 0; pass < 6; pass++) {
      let moved = false;
      for (let i = 1; i < column.length; i++) {
        const need = column[i - 1]!.y + LABEL_GAP;
        if (column[i]!.y < need) {
          column[i]!.y = need;
          moved = true;
        }
      }
      const overflow = column.length ? column[column.length - 1]!.y - bottom : 0;
      if (overflow > 0) {
        for (const p of column) p.y -= overflow;
        moved = true;
      }
      for (let i = column.length - 2; i >= 0; i--) {
        const limit = column[i + 1]!.y - LABEL_GAP;
        if (column[i]!.y > limit) {
          column[i]!.y = limit;
          moved = true;
        }
      }
      const underflow = column.length ? top - column[0]!.y : 0;
      if (underflow > 0) {
        for (const p of column) p.y += underflow;
        moved = true;
      }
      if (!moved) break;
    }
    for (const p of column) {
      const dy = p.y - g.cy;
      const onCircle = Math.sqrt(Math.max(0, g.label * g.label - dy * dy));
      const clear = Math.sqrt(Math.max(0, g.labelMin * g.labelMin - dy * dy));
      const dx = Math.max(onCircle, clear);
      p.x = side === "right" ? g.cx + dx : g.cx - dx;
    }
  }
  return placed;
}

// ---- Text fitting --------------------------------------------------------

/** A rough width of a text in the interface's sans font; enough to keep labels inside the card. */
export function textWidth(text: string, fontSize: number): number {
  let em = 0;
  for (const ch of text) {
    if (/[.,:;!|'il ]/.test(ch)) em += 0.3;
    else if (/[%MWmw@]/.test(ch)) em += 0.9;
    else if (/[A-Z]/.test(ch)) em += 0.68;
    else if (ch.charCodeAt(0) > 0x2e7f) em += 1;
    else em += 0.58;
  }
  return em * fontSize;
}

/** The text cut with an ellipsis to fit `room` pixels. */
export function fitText(text: string, room: number, fontSize: number): string {
  if (textWidth(text, fontSize) <= room) return text;
  const chars = [...text];
  while (chars.length > 1 && textWidth(`${chars.join("")}…`, fontSize) > room) chars.pop();
  return `${chars.join("").trimEnd()}…`;
}
