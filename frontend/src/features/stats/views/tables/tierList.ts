import { CHARACTER_COLORS } from "../../../../ui";
import type { RelicRarity } from "../../../../gameData";
import type { RelicStatRow } from "../../types";
import { percentOf } from "../shared/series";
import type { CommunityRelicRow } from "./community";
import { GAME_RELIC_CATALOGUE, sumRelics, type RelicCatalogue } from "./relicRows";

/** Relics seen in fewer community runs than this give a win rate too shaky to rank. */
export const MIN_TIER_COMMUNITY_RUNS = 10;
/** The player's own win rate with a relic is shown from this many runs on. */
export const MIN_TIER_PERSONAL_RUNS = 3;
export const TIER_LIST_SIZE = 10;

/** Rarities the user can hide and show again; starter relics are never ranked. */
export const TOGGLEABLE_TIER_RARITIES = ["common", "uncommon", "rare", "shop", "event", "ancient"] as const;
export type ToggleableTierRarity = (typeof TOGGLEABLE_TIER_RARITIES)[number];

/** Starter relics come with a character, so nobody chooses them; ranking them says nothing. */
export const ALWAYS_HIDDEN_RARITY: RelicRarity = "starter";

export const TIER_RARITY_COLORS: Readonly<Record<RelicRarity, string>> = {
  common: "#9ca3af",
  uncommon: "#34d399",
  rare: "#eab308",
  ancient: "#c084fc",
  shop: "#38bdf8",
  event: "#fb923c",
  starter: "#6b7280",
  none: "#6b7280",
};

export interface TierEntry {
  relicId: string;
  rarity: RelicRarity;
  /** The character whose own pool holds the relic ("CHARACTER.IRONCLAD"), else null. */
  character: string | null;
  color: string;
  communityRuns: number;
  communityWinrate: number;
  personalRuns: number;
  personalWinrate: number | null;
}

/** The character id of a relic pool such as "ironclad"; null for the shared pool or an unknown one. */
export function poolCharacter(pool: string | null): string | null {
  if (!pool) return null;
  const id = `CHARACTER.${pool.toUpperCase()}`;
  return Object.hasOwn(CHARACTER_COLORS, id) ? id : null;
}

/** A character's own relics in that character's colour; the rest by rarity. */
export function tierColor(rarity: RelicRarity, character: string | null): string {
  return (character && CHARACTER_COLORS[character]) || TIER_RARITY_COLORS[rarity] || TIER_RARITY_COLORS.none;
}

/**
 * The ranked relics: community sums per relic, at least the minimum community
 * runs, best community win rate first, hidden rarities (and starter relics,
 * always) dropped, then the first ten.
 */
export function buildTierList(
  community: readonly CommunityRelicRow[] | null | undefined,
  personal: readonly RelicStatRow[] | null | undefined,
  hidden: ReadonlySet<string>,
  catalogue: RelicCatalogue = GAME_RELIC_CATALOGUE,
): TierEntry[] {
  const own = sumRelics(personal ?? []);
  const ranked: TierEntry[] = [];
  for (const [relicId, sums] of sumRelics(community ?? [])) {
    if (sums.runsWith < MIN_TIER_COMMUNITY_RUNS) continue;
    const rarity = catalogue.rarityOf(relicId) ?? "none";
    if (rarity === ALWAYS_HIDDEN_RARITY || hidden.has(rarity)) continue;
    const character = poolCharacter(catalogue.poolOf(relicId));
    const mine = own.get(relicId);
    const personalRuns = mine?.runsWith ?? 0;
    ranked.push({
      relicId,
      rarity,
      character,
      color: tierColor(rarity, character),
      communityRuns: sums.runsWith,
      communityWinrate: percentOf(sums.winsWith, sums.runsWith),
      personalRuns,
      personalWinrate: mine && personalRuns >= MIN_TIER_PERSONAL_RUNS ? percentOf(mine.winsWith, personalRuns) : null,
    });
  }
  ranked.sort((a, b) => b.communityWinrate - a.communityWinrate);
  return ranked.slice(0, TIER_LIST_SIZE);
}

const clampPercent = (value: number) => Math.min(100, Math.max(0, value));

/**
 * Bar lengths on the 0–100 % axis. The outline is the solid bar scaled by
 * personal ÷ community, which on a shared axis is simply the personal rate; it
 * is taken directly so a community rate of 0 cannot divide by zero.
 */
export function tierBarLengths(entry: Pick<TierEntry, "communityWinrate" | "personalWinrate">): { solid: number; outline: number | null } {
  return {
    solid: clampPercent(entry.communityWinrate),
    outline: entry.personalWinrate === null ? null : clampPercent(entry.personalWinrate),
  };
}

/** Taller rows when an outlined bar has to fit under the solid one. */
export function tierChartHeight(entries: readonly TierEntry[]): number {
  const withPersonal = entries.some((e) => e.personalWinrate !== null);
  return withPersonal ? Math.max(200, entries.length * 48) : entries.length * 34;
}
