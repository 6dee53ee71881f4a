import { getPotionRarity, type PotionRarity } from "../../../../gameData";
import type { PotionStatRow } from "../../types";
import { percentOf } from "../shared/series";
import { count, idOf, type CommunityPotionRow } from "./community";

export interface PotionEntry {
  potionId: string;
  rarity: PotionRarity | null;
  obtained: number;
  used: number;
  useRate: number;
  communityUseRate: number | null;
  deviation: number | null;
  /** Potions offered and never drunk. */
  wasted: number;
}

/**
 * One entry per row received. A potion can be drunk without having been offered
 * in the counted runs (it came from an earlier, filtered-out part of the game),
 * so "wasted" never goes below 0.
 */
export function buildPotionEntries(
  rows: readonly PotionStatRow[],
  community: readonly CommunityPotionRow[] | null | undefined,
  rarityOf: (potionId: string) => PotionRarity | null = getPotionRarity,
): PotionEntry[] {
  const theirs = new Map<string, { obtained: number; used: number }>();
  for (const row of community ?? []) {
    const potionId = idOf(row.potion_id);
    const acc = theirs.get(potionId) ?? { obtained: 0, used: 0 };
    acc.obtained += count(row.obtained);
    acc.used += count(row.used);
    theirs.set(potionId, acc);
  }
  return rows.map((row) => {
    const obtained = count(row.obtained);
    const used = count(row.used);
    const useRate = percentOf(used, obtained);
    const other = theirs.get(row.potion_id);
    const communityUseRate = other ? percentOf(other.used, other.obtained) : null;
    return {
      potionId: row.potion_id,
      rarity: rarityOf(row.potion_id),
      obtained,
      used,
      useRate,
      communityUseRate,
      deviation: communityUseRate === null ? null : useRate - communityUseRate,
      wasted: Math.max(0, obtained - used),
    };
  });
}
