import { isKnownCharacter } from "../../../../ui";
import { compareText, countOf, finiteOrNull, type CountValue } from "./communityRows";

/** A win rate of one character in one game version, as the community pages compute them. */
export interface VersionWinrateRow {
  character: string;
  version: string;
  winrate: number | null;
  total?: CountValue;
  runs?: CountValue;
}

export type VersionTag = "current" | "beta";

const VERSION = /^v?\d+(\.\d+)*$/;

function versionParts(version: string): number[] | null {
  return VERSION.test(version) ? version.replace(/^v/, "").split(".").map(Number) : null;
}

/** Oldest first by the numeric parts ("v0.99.1" before "v0.103.0"); texts that do not parse compare as text. */
export function compareVersions(a: string, b: string): number {
  const pa = versionParts(a);
  const pb = versionParts(b);
  if (pa && pb) {
    for (let i = 0; i < Math.max(pa.length, pb.length); i++) {
      const diff = (pa[i] ?? 0) - (pb[i] ?? 0);
      if (diff !== 0) return diff;
    }
  }
  return compareText(a, b);
}

/**
 * The tags drawn under the version labels. A "beta" handed in may be stale, so
 * only "current" tags are taken; the newest version shown is the beta unless it
 * is the current one.
 */
export function versionTagsFor(versions: readonly string[], given?: Readonly<Record<string, VersionTag>> | null): Map<string, VersionTag> {
  const tags = new Map<string, VersionTag>();
  for (const version of versions) {
    if (given && Object.hasOwn(given, version) && given[version] === "current") tags.set(version, "current");
  }
  const newest = versions[versions.length - 1];
  if (newest !== undefined && !tags.has(newest)) tags.set(newest, "beta");
  return tags;
}

export interface VersionPoint {
  version: string;
  /** Runs of all characters in this version. */
  total: number;
  rates: Record<string, number>;
  runs: Record<string, number>;
}

export interface VersionSeries {
  /** Known characters in id order, one line each. */
  characters: string[];
  points: VersionPoint[];
  /** The run-weighted win rate over every row drawn, or null without runs. */
  average: number | null;
}

/**
 * Points per version, oldest first, from the rows of known characters. Two rows of
 * the same character and version (which the pages should not send) are merged
 * weighted by their runs.
 */
export function versionSeries(rows: readonly VersionWinrateRow[]): VersionSeries {
  const byVersion = new Map<string, Map<string, { weighted: number; runs: number; rate: number }>>();
  let weighted = 0;
  let allRuns = 0;
  for (const row of rows) {
    const rate = finiteOrNull(row.winrate);
    if (!isKnownCharacter(row.character) || rate === null || typeof row.version !== "string" || row.version === "") continue;
    const runs = countOf(row.total ?? row.runs);
    const perCharacter = byVersion.get(row.version) ?? new Map();
    byVersion.set(row.version, perCharacter);
    const cell = perCharacter.get(row.character) ?? { weighted: 0, runs: 0, rate };
    cell.weighted += rate * runs;
    cell.runs += runs;
    cell.rate = cell.runs > 0 ? cell.weighted / cell.runs : rate;
    perCharacter.set(row.character, cell);
    weighted += rate * runs;
    allRuns += runs;
  }
  const characters = new Set<string>();
  const points = [...byVersion.keys()].sort(compareVersions).map((version): VersionPoint => {
    const point: VersionPoint = { version, total: 0, rates: {}, runs: {} };
    for (const [character, cell] of byVersion.get(version)!) {
      characters.add(character);
      point.rates[character] = cell.rate;
      point.runs[character] = cell.runs;
      point.total += cell.runs;
    }
    return point;
  });
  return { characters: [...characters].sort(compareText), points, average: allRuns > 0 ? weighted / allRuns : null };
}

/**
 * A tick of the runs axis: thousands with one decimal and "k" once counts reach a thousand;
 * below that the count itself, since every tick of a small history would read "0.0k".
 */
export function runsAxisTick(value: number, number: (value: number, digits?: number) => string): string {
  return value >= 1000 ? `${number(value / 1000, 1)}k` : number(value);
}
