import { getRelicPool, getRelicRarity, type RelicRarity } from "../../../../gameData";
import type { RelicStatRow } from "../../types";
import { percentOf } from "../shared/series";
import { count, idOf, type CommunityRelicRow } from "./community";
import { shareDelta } from "./shareDelta";

/** Fewer runs than this with a relic are not listed. */
export const MIN_RELIC_RUNS = 3;
/** Below this many runs the win/loss delta is mostly noise, so it is not shown. */
export const MIN_RELIC_DELTA_RUNS = 5;

export type StatsRelicRarity = RelicRarity | "unknown";

/** Rarities "Shop only" keeps: the relics a shop can sell. */
export const SHOP_RARITIES: ReadonlySet<StatsRelicRarity> = new Set(["shop", "common", "uncommon", "rare"]);

/** What the relic views ask the catalogue; tests hand in their own. */
export interface RelicCatalogue {
  rarityOf(relicId: string): RelicRarity | null;
  /** "shared", or the character name of a character's own pool. */
  poolOf(relicId: string): string | null;
}

export const GAME_RELIC_CATALOGUE: RelicCatalogue = {
  rarityOf: (relicId) => getRelicRarity(relicId),
  poolOf: (relicId) => getRelicPool(relicId),
};

export interface RelicEntry {
  relicId: string;
  rarity: StatsRelicRarity;
  runsWith: number;
  winsWith: number;
  /** Share of all won runs that ended holding the relic, in percent. */
  inWins: number;
  /** Share of all lost runs that ended holding the relic, in percent; abandoned runs are not lost. */
  inLosses: number;
  /**
   * inWins − inLosses; null until the relic was held in enough runs to mean something,
   * and while the filter leaves no won or no lost run to compare with.
   */
  delta: number | null;
  winrate: number;
  communityWinrate: number | null;
  deviation: number | null;
}

export interface RelicSums {
  runsWith: number;
  winsWith: number;
  lossesWith: number;
}

/** runs_with, wins_with and losses_with summed per relic, in the order relics are first met. */
export function sumRelics(
  rows: readonly { relic_id?: unknown; runs_with?: unknown; wins_with?: unknown; losses_with?: unknown }[],
): Map<string, RelicSums> {
  const sums = new Map<string, RelicSums>();
  for (const row of rows) {
    const relicId = idOf(row.relic_id);
    if (relicId === "") continue;
    let acc = sums.get(relicId);
    if (!acc) {
      acc = { runsWith: 0, winsWith: 0, lossesWith: 0 };
      sums.set(relicId, acc);
    }
    acc.runsWith += count(row.runs_with);
    acc.winsWith += count(row.wins_with);
    acc.lossesWith += count(row.losses_with);
  }
  return sums;
}

export function buildRelicEntries(
  rows: readonly RelicStatRow[],
  totalWins: number,
  totalLosses: number,
  community: readonly CommunityRelicRow[] | null | undefined,
  shopOnly: boolean,
  catalogue: RelicCatalogue = GAME_RELIC_CATALOGUE,
): RelicEntry[] {
  const theirs = sumRelics(community ?? []);
  const entries: RelicEntry[] = [];
  for (const [relicId, own] of sumRelics(rows)) {
    if (own.runsWith < MIN_RELIC_RUNS) continue;
    const rarity: StatsRelicRarity = catalogue.rarityOf(relicId) ?? "unknown";
    if (shopOnly && !SHOP_RARITIES.has(rarity)) continue;
    const inWins = percentOf(own.winsWith, count(totalWins));
    // Lost runs over lost runs: runs held but not won would count abandoned ones too, which
    // the divisor leaves out, and could pass 100 %.
    const inLosses = percentOf(own.lossesWith, count(totalLosses));
    const winrate = percentOf(own.winsWith, own.runsWith);
    const other = theirs.get(relicId);
    const communityWinrate = other ? percentOf(other.winsWith, other.runsWith) : null;
    entries.push({
      relicId,
      rarity,
      runsWith: own.runsWith,
      winsWith: own.winsWith,
      inWins,
      inLosses,
      delta: own.runsWith >= MIN_RELIC_DELTA_RUNS ? shareDelta(inWins, inLosses, count(totalWins), count(totalLosses)) : null,
      winrate,
      communityWinrate,
      deviation: communityWinrate === null ? null : winrate - communityWinrate,
    });
  }
  return entries;
}
