import type { AscensionStatRow, CharacterAscensionStatRow } from "../../types";
import { looseNumber } from "../shared/looseValues";
import { addTally, compareText, countOf, finiteOrNull, runsOf, tallyRate, type CommunityWinrateRow, type Tally } from "./communityRows";

export type AscensionMode = "merged" | "split";
export const ASCENSION_MODES: readonly AscensionMode[] = ["merged", "split"];

export function isAscensionMode(value: unknown): value is AscensionMode {
  return value === "merged" || value === "split";
}

/** What the ascension views read of a level row; the community pages pass rows of this shape too. */
export type AscensionLevelRow = Pick<AscensionStatRow, "ascension"> & Partial<AscensionStatRow>;
export type CharacterAscensionRow = Pick<CharacterAscensionStatRow, "character" | "ascension" | "winrate" | "total">;

/** Community win rate per ascension level, for the levels that have runs. */
export function communityAscensionRates(rows: readonly CommunityWinrateRow[] | null | undefined): Map<number, number> {
  const tallies = new Map<number, Tally>();
  for (const row of rows ?? []) {
    // Only numbers and numeric texts: a row without a level must not land on A0.
    const level = looseNumber(row.ascension);
    if (level === null || !Number.isInteger(level)) continue;
    addTally(tallies, level, countOf(row.wins), runsOf(row));
  }
  const rates = new Map<number, number>();
  for (const [level, tally] of tallies) {
    const rate = tallyRate(tally);
    if (rate !== null) rates.set(level, rate);
  }
  return rates;
}

export interface MergedPoint {
  level: number;
  /** Rate per character id; absent where the character has no row at this level. */
  rates: Record<string, number>;
  runs: Record<string, number>;
  community: number | null;
}

export interface MergedAscension {
  /** Character ids in id order, one line each. */
  characters: string[];
  points: MergedPoint[];
}

/**
 * One x position per distinct level of `byAscension`, ascending, and one line per
 * character of `byCharacterAscension`. A level a character lacks stays absent
 * from its rates, and the line is drawn straight across it.
 */
export function mergedAscension(
  byAscension: readonly AscensionLevelRow[],
  byCharacterAscension: readonly CharacterAscensionRow[],
  community: ReadonlyMap<number, number>,
): MergedAscension {
  const levels = [...new Set(byAscension.map((r) => r.ascension))].sort((a, b) => a - b);
  const characters = [...new Set(byCharacterAscension.map((r) => r.character))].sort(compareText);
  const points: MergedPoint[] = levels.map((level) => ({ level, rates: {}, runs: {}, community: community.get(level) ?? null }));
  const index = new Map(levels.map((level, i) => [level, i]));
  for (const row of byCharacterAscension) {
    const at = index.get(row.ascension);
    const rate = finiteOrNull(row.winrate);
    if (at === undefined || rate === null) continue;
    points[at]!.rates[row.character] = rate;
    points[at]!.runs[row.character] = row.total;
  }
  return { characters, points };
}

export interface SparkPoint {
  level: number;
  rate: number;
  total: number;
}

export interface SplitRow {
  character: string;
  maxLevel: number;
  /** The rate at the character's highest level. */
  topRate: number;
  points: SparkPoint[];
}

/**
 * One row per character, ordered by the win rate at its highest level (highest
 * first); equal rates put the character that climbed higher first.
 */
export function splitAscension(byCharacterAscension: readonly CharacterAscensionRow[]): SplitRow[] {
  const byCharacter = new Map<string, SparkPoint[]>();
  for (const row of byCharacterAscension) {
    const rate = finiteOrNull(row.winrate);
    if (rate === null || !Number.isInteger(row.ascension) || row.ascension < 0) continue;
    const points = byCharacter.get(row.character) ?? [];
    points.push({ level: row.ascension, rate, total: row.total });
    byCharacter.set(row.character, points);
  }
  const rows: SplitRow[] = [];
  for (const [character, points] of byCharacter) {
    points.sort((a, b) => a.level - b.level);
    const top = points[points.length - 1]!;
    rows.push({ character, maxLevel: top.level, topRate: top.rate, points });
  }
  return rows.sort((a, b) => b.topRate - a.topRate || b.maxLevel - a.maxLevel || compareText(a.character, b.character));
}

/** Point colours of the sparkline: a winning level, a level won sometimes, a level never won. */
export const SPARK_COLORS = { good: "#34d399", some: "#fb923c", none: "#f87171" } as const;

export function sparkPointColor(rate: number): string {
  return rate >= 50 ? SPARK_COLORS.good : rate > 0 ? SPARK_COLORS.some : SPARK_COLORS.none;
}

/** Horizontal place of a level in a sparkline spanning 0 to `maxLevel`, in percent of its width. */
export function sparkX(level: number, maxLevel: number): number {
  return maxLevel > 0 ? (level / maxLevel) * 100 : 50;
}

/** Vertical place of a rate in a sparkline `height` pixels high, keeping `pad` pixels free at both ends. */
export function sparkY(rate: number, height: number, pad: number): number {
  const clamped = Math.min(100, Math.max(0, rate));
  return pad + ((100 - clamped) / 100) * (height - 2 * pad);
}

/** The community rates inside a character's span, for the faint comparison path. */
export function communityInSpan(community: ReadonlyMap<number, number>, maxLevel: number): { level: number; rate: number }[] {
  return [...community]
    .filter(([level]) => level >= 0 && level <= maxLevel)
    .sort(([a], [b]) => a - b)
    .map(([level, rate]) => ({ level, rate }));
}

/**
 * Levels named under a sparkline: every one while eleven fit beside each other,
 * else every second one and the top (without the even level just below it, which
 * would run into the top's label).
 */
export function sparkLabelLevels(maxLevel: number): number[] {
  const levels = Array.from({ length: maxLevel + 1 }, (_, i) => i);
  if (maxLevel <= 10) return levels;
  return levels.filter((l) => l === maxLevel || (l % 2 === 0 && l !== maxLevel - 1));
}
