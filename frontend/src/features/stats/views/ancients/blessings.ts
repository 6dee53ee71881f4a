import { humaniseId } from "../../../../gameData";
import { entityName } from "../shared/names";
import type { AncientEloRow, GameNames } from "../../types";
import type { SortState } from "./columns";
import { countOf, type BlessingSums } from "./grouping";

/** Fewer rated meetings than this and a blessing's Elo is shown as only indicative. */
export const ELO_MIN_RUNS = 30;
/** Community sums below these sizes are too noisy to compare with. */
export const COMMUNITY_MIN_OFFERS = 5;
export const COMMUNITY_MIN_PICKS = 5;

export const SEA_GLASS_RELIC = "RELIC.SEA_GLASS";
const SEA_GLASS_NAME = "Sea Glass";

/**
 * Sea Glass is offered once per character it can be aimed at, and the run file
 * names that choice by the character alone.
 */
const SEA_GLASS_TARGETS: ReadonlySet<string> = new Set(["IRONCLAD", "SILENT", "DEFECT", "REGENT", "NECROBINDER", "WRAITH"]);

const own = (names: GameNames, key: string): string | undefined => (Object.hasOwn(names, key) ? names[key] : undefined);

export const pairKey = (ancientId: string, blessingId: string): string => `${ancientId}\u0000${blessingId}`;

export interface BlessingIdentity {
  relicId: string;
  /** The character a Sea Glass choice is aimed at ("CHARACTER.REGENT"), else null. */
  targetCharacter: string | null;
  relicName: string;
  /** The target's name for a Sea Glass choice, else null. */
  characterName: string | null;
  /** What the row shows and sorts by: the relic's name, and for Sea Glass " — " and the character's. */
  name: string;
}

export function blessingIdentity(blessingId: string, gameNames: GameNames): BlessingIdentity {
  if (SEA_GLASS_TARGETS.has(blessingId)) {
    const relicName = own(gameNames, SEA_GLASS_RELIC) ?? SEA_GLASS_NAME;
    const characterName = own(gameNames, `CHARACTER_SHORT.${blessingId}`) ?? own(gameNames, `CHARACTER.${blessingId}`) ?? humaniseId(blessingId);
    return { relicId: SEA_GLASS_RELIC, targetCharacter: `CHARACTER.${blessingId}`, relicName, characterName, name: `${relicName} — ${characterName}` };
  }
  const relicId = `RELIC.${blessingId}`;
  // Without a localized name, the catalogue's (or one made from the id) reads better than a raw id.
  const relicName = entityName(relicId, gameNames);
  return { relicId, targetCharacter: null, relicName, characterName: null, name: relicName };
}

export function ancientName(ancientId: string, gameNames: GameNames): string {
  return own(gameNames, ancientId) ?? humaniseId(ancientId.replace(/^EVENT\./, ""));
}

export interface EloEntry {
  elo: number | null;
  runs: number;
}

/** The ratings of one character, by ancient and blessing (ratings of other characters are on other scales). */
export function buildEloIndex(rows: readonly AncientEloRow[], character: string | null | undefined): Map<string, EloEntry> {
  const index = new Map<string, EloEntry>();
  if (!character) return index;
  for (const row of rows) {
    if (row.character !== character) continue;
    const elo = typeof row.elo === "number" && Number.isFinite(row.elo) ? row.elo : null;
    index.set(pairKey(row.ancient_id, row.blessing_id), { elo, runs: countOf(row.runs_with_ancient) });
  }
  return index;
}

/** A community row as the service answers it; counts that are not numbers count as 0. */
export interface CommunityAncientRow {
  ancient_id?: unknown;
  blessing_id?: unknown;
  offered?: unknown;
  picked?: unknown;
  wins_when_picked?: unknown;
}

export interface CommunitySums {
  offered: number;
  picked: number;
  winsWhenPicked: number;
}

export function buildCommunityIndex(rows: readonly CommunityAncientRow[] | null | undefined): Map<string, CommunitySums> {
  const index = new Map<string, CommunitySums>();
  for (const row of rows ?? []) {
    if (typeof row.ancient_id !== "string" || typeof row.blessing_id !== "string") continue;
    const key = pairKey(row.ancient_id, row.blessing_id);
    const sums = index.get(key) ?? { offered: 0, picked: 0, winsWhenPicked: 0 };
    sums.offered += countOf(row.offered);
    sums.picked += countOf(row.picked);
    sums.winsWhenPicked += countOf(row.wins_when_picked);
    index.set(key, sums);
  }
  return index;
}

export interface BlessingFigures {
  pickRate: number;
  winRate: number | null;
  war: number | null;
  elo: number | null;
  eloRuns: number | null;
  eloLowConfidence: boolean;
  communityPickRate: number | null;
  communityWinRate: number | null;
  deltaPick: number | null;
  deltaWin: number | null;
  communityWar: number | null;
  deltaWar: number | null;
}

export interface FigureContext {
  baselineWinratePct: number | null | undefined;
  communityBaselineWinratePct: number | null | undefined;
  /** Null when the Elo column is not available. */
  eloIndex: ReadonlyMap<string, EloEntry> | null;
  /** Null when community figures are not available. */
  communityIndex: ReadonlyMap<string, CommunitySums> | null;
}

const finiteOrNull = (value: number | null | undefined): number | null => (typeof value === "number" && Number.isFinite(value) ? value : null);
const minus = (a: number | null, b: number | null): number | null => (a === null || b === null ? null : a - b);

export function blessingFigures(ancientId: string, sums: BlessingSums, ctx: FigureContext): BlessingFigures {
  const key = pairKey(ancientId, sums.blessingId);
  const pickRate = sums.offered > 0 ? (sums.picked / sums.offered) * 100 : 0;
  const winRate = sums.picked > 0 ? (sums.winsWhenPicked / sums.picked) * 100 : null;
  const war = minus(winRate, finiteOrNull(ctx.baselineWinratePct));

  const rated = ctx.eloIndex?.get(key);
  const elo = rated?.elo ?? null;
  const eloRuns = rated ? rated.runs : null;

  const community = ctx.communityIndex?.get(key);
  const comparable = community !== undefined && community.offered >= COMMUNITY_MIN_OFFERS;
  const communityPickRate = comparable ? (community.picked / community.offered) * 100 : null;
  const communityWinRate = comparable && community.picked >= COMMUNITY_MIN_PICKS ? (community.winsWhenPicked / community.picked) * 100 : null;
  const communityWar = minus(communityWinRate, finiteOrNull(ctx.communityBaselineWinratePct));

  return {
    pickRate,
    winRate,
    war,
    elo,
    eloRuns,
    eloLowConfidence: elo !== null && eloRuns !== null && eloRuns < ELO_MIN_RUNS,
    communityPickRate,
    communityWinRate,
    deltaPick: minus(communityPickRate === null ? null : pickRate, communityPickRate),
    deltaWin: minus(winRate, communityWinRate),
    communityWar,
    deltaWar: minus(war, communityWar),
  };
}

export type BlessingRow = BlessingSums & BlessingFigures & BlessingIdentity;

function sortValue(row: BlessingRow, key: SortState["key"]): number | string | null {
  switch (key) {
    case "blessing":
      return row.name;
    case "offered":
      return row.offered;
    case "picked":
      return row.picked;
    default:
      return row[key];
  }
}

/**
 * Larger first when descending, smaller first when ascending; a missing value
 * goes after every value when descending and before them when ascending, so a
 * blessing never picked never tops a "best WAR" list. Equal values keep their order.
 */
export function sortBlessingRows(rows: readonly BlessingRow[], sort: SortState): BlessingRow[] {
  const sign = sort.dir === "desc" ? -1 : 1;
  return [...rows].sort((a, b) => {
    const x = sortValue(a, sort.key);
    const y = sortValue(b, sort.key);
    if (x === null || y === null) return x === y ? 0 : (x === null ? -1 : 1) * sign;
    const order = typeof x === "string" || typeof y === "string" ? String(x).localeCompare(String(y)) : x - y;
    return order * sign;
  });
}
