import { getEncounterMonsters, getMonster, monsterImageUrl, titleCase } from "../../../../gameData";
import type { EncounterDamageRow, GameNames } from "../../types";
import { encounterTypeColor } from "../shared/colors";
import { num, round1, str, type CommunityDamageRow, type CommunityRows } from "./community";

/** Plain fights read as one neutral grey, so elites and bosses stand out. */
const NEUTRAL = "#d1d5db";

/** The type a row is shown as: "unknown" reads as event and "monster" as normal. */
export function damageKind(type: string): string {
  const t = type.toLowerCase();
  if (t === "unknown") return "event";
  if (t === "monster") return "normal";
  return t;
}

export function damageKindColor(kind: string): string {
  return kind === "combat" || kind === "normal" ? NEUTRAL : encounterTypeColor(kind);
}

/** The kinds met among the rows, in the order met; rows without a type offer none. */
export function damageKinds(rows: readonly EncounterDamageRow[]): string[] {
  const kinds = new Set<string>();
  for (const row of rows) if (row.encounter_type) kinds.add(damageKind(row.encounter_type));
  return [...kinds];
}

const NAME_PREFIX = /^(ENCOUNTER\.|EVENT\.|monster\.)/i;

/** The localized name, else the id made readable ("ENCOUNTER.JAW_WORM.WEAK" → "Jaw Worm Weak"). */
export function damageName(id: string, gameNames: GameNames): string {
  if (Object.hasOwn(gameNames, id)) return gameNames[id]!;
  return titleCase(id.replace(NAME_PREFIX, "").replace(/[._]/g, " ").replace(/\s+/g, " ").trim());
}

export interface Figure {
  value: number;
  fights: number;
}

/** Community damage per fight, by encounter: summed damage over summed fights. */
export function communityDamage(rows: CommunityRows<CommunityDamageRow>): Map<string, Figure> | null {
  if (!rows || rows.length === 0) return null;
  const sums = new Map<string, { damage: number; fights: number }>();
  for (const row of rows) {
    const name = str(row.name);
    if (!name) continue;
    const fights = num(row.encounter_count) ?? 0;
    const damage = num(row.total_damage) ?? (num(row.avg_damage) ?? 0) * fights;
    const sum = sums.get(name) ?? { damage: 0, fights: 0 };
    sum.damage += damage;
    sum.fights += fights;
    sums.set(name, sum);
  }
  const out = new Map<string, Figure>();
  for (const [name, s] of sums) if (s.fights > 0) out.set(name, { value: round1(s.damage / s.fights), fights: s.fights });
  return out.size > 0 ? out : null;
}

export interface MonsterPicture {
  id: string;
  image: string | null;
}

export interface DamageBar {
  id: string;
  name: string;
  kind: string;
  color: string;
  monsters: MonsterPicture[];
  value: number;
  fights: number;
  community: Figure | null;
  /** (value − community) / community in whole percent; null without a community value to divide by. */
  difference: number | null;
}

function monstersOf(row: EncounterDamageRow): MonsterPicture[] {
  const known = getEncounterMonsters(row.name);
  if (known.length > 0) return known.map((m) => ({ id: m.key, image: monsterImageUrl(m) }));
  return (row.monster_ids ?? []).map((id) => {
    const monster = getMonster(id);
    return { id, image: monster ? monsterImageUrl(monster) : null };
  });
}

function ownValue(row: EncounterDamageRow): number {
  if (typeof row.avg_damage === "number" && Number.isFinite(row.avg_damage)) return round1(row.avg_damage);
  return row.encounter_count > 0 ? round1(row.total_damage / row.encounter_count) : 0;
}

/** The rows to draw, in the order given, narrowed to the chosen kinds (none chosen: all). */
export function damageBars(
  rows: readonly EncounterDamageRow[],
  community: Map<string, Figure> | null,
  gameNames: GameNames,
  kinds: readonly string[] = [],
): DamageBar[] {
  const bars: DamageBar[] = [];
  for (const row of rows) {
    const kind = damageKind(row.encounter_type ?? "");
    if (kinds.length > 0 && !kinds.includes(kind)) continue;
    const value = ownValue(row);
    const theirs = community?.get(row.name) ?? null;
    bars.push({
      id: row.name,
      name: damageName(row.name, gameNames),
      kind,
      color: damageKindColor(kind),
      monsters: monstersOf(row),
      value,
      fights: row.encounter_count,
      community: theirs,
      difference: theirs && theirs.value > 0 ? Math.round(((value - theirs.value) / theirs.value) * 100) : null,
    });
  }
  return bars;
}

/** The length a full bar stands for: the largest figure shown, at least 1. */
export function damageScale(bars: readonly DamageBar[]): number {
  return bars.reduce((max, b) => Math.max(max, b.value, b.community?.value ?? 0), 1);
}

/**
 * Whether a row is drawn as its monsters' pictures. A row none of whose monsters has
 * a picture (a build without the monster catalogue) shows its name instead: a line
 * of "?" would not say which fight it is.
 */
export function showsPictures(bar: DamageBar): boolean {
  return bar.monsters.some((m) => m.image !== null);
}

/** Width of the picture column: room for the most pictures of any row, at least 120 pixels. */
export function pictureColumnWidth(bars: readonly DamageBar[]): number {
  const most = bars.reduce((max, b) => (showsPictures(b) ? Math.max(max, b.monsters.length) : max), 0);
  return Math.max(120, 24 * most + 2 * (most - 1));
}

/** An rgb colour darkened to `factor` of its brightness ("#d1d5db" at 0.55). */
export function darken(hex: string, factor: number): string {
  const m = /^#([0-9a-f]{6})$/i.exec(hex);
  if (!m) return hex;
  const n = parseInt(m[1]!, 16);
  const channel = (shift: number) => Math.round(((n >> shift) & 0xff) * factor);
  return `rgb(${channel(16)}, ${channel(8)}, ${channel(0)})`;
}
