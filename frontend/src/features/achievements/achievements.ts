export type AchievementTier = "common" | "uncommon" | "rare" | "epic" | "legendary";

export interface AchievementDef {
  id: string;
  tier: AchievementTier;
  /** Counted titles also show current/target; the others are a plain yes or no. */
  target?: number;
  /** The number its description names ("{figure}+ runs"), written there by the number formatter. */
  figure?: number;
  /** The share in percent its description names ("{share} HP or less"), written there by the percent formatter. */
  share?: number;
}

/** The gold a run must end with for "midas". */
export const MIDAS_GOLD = 1000;

/** The most HP, in percent of the maximum, a run may be won with for "glass_cannon". */
export const GLASS_CANNON_HP_PERCENT = 10;

/** Every title in list order; texts live under "achievements.title_<id>" and "achievements.desc_<id>". */
export const ACHIEVEMENTS: readonly AchievementDef[] = [
  { id: "rookie", tier: "common", target: 10 },
  { id: "explorer", tier: "common", target: 5 },
  { id: "iron_will", tier: "common" },
  { id: "perfectionist", tier: "common" },
  { id: "hoarder", tier: "common" },
  { id: "relic_connoisseur", tier: "common", target: 100 },
  { id: "streamer", tier: "common" },
  { id: "glass_cannon", tier: "common", share: GLASS_CANNON_HP_PERCENT },
  { id: "veteran", tier: "uncommon", target: 100 },
  { id: "dedicated", tier: "uncommon", target: 30 },
  { id: "weekend_warrior", tier: "uncommon", target: 50 },
  { id: "duelist", tier: "uncommon", target: 10 },
  { id: "ascension_climber", tier: "uncommon", target: 10 },
  { id: "win_streak_5", tier: "uncommon", target: 5 },
  { id: "versatile", tier: "uncommon", target: 20 },
  { id: "pauper", tier: "uncommon" },
  { id: "minimalist", tier: "uncommon" },
  { id: "midas", tier: "rare", figure: MIDAS_GOLD },
  { id: "win_streak_10", tier: "rare", target: 10 },
  { id: "pantheon", tier: "rare", target: 5 },
  { id: "speed_demon", tier: "rare" },
  { id: "marathon", tier: "rare" },
  { id: "legend", tier: "epic", target: 500 },
  { id: "dynamic_duo", tier: "epic", target: 50 },
  { id: "thousand", tier: "legendary", target: 1000, figure: 1000 },
  { id: "phoenix", tier: "legendary" },
];

/** Display order, rarest first. */
export const ACHIEVEMENT_TIERS: readonly AchievementTier[] = ["legendary", "epic", "rare", "uncommon", "common"];

export interface TierStyle {
  /** Title text and heading colour. */
  text: string;
  /** Tint and border of an earned card and its icon square. */
  earned: string;
  /** Fill of the progress bar. */
  progress: string;
}

export const TIER_STYLES: Record<AchievementTier, TierStyle> = {
  common: { text: "text-gray-300", earned: "border-gray-400/50 bg-gray-400/10", progress: "rgba(107, 114, 128, 0.5)" },
  uncommon: { text: "text-emerald-400", earned: "border-emerald-400/50 bg-emerald-400/10", progress: "rgba(52, 211, 153, 0.5)" },
  rare: { text: "text-blue-400", earned: "border-blue-400/50 bg-blue-400/10", progress: "rgba(96, 165, 250, 0.5)" },
  epic: { text: "text-purple-400", earned: "border-purple-400/50 bg-purple-400/10", progress: "rgba(192, 132, 252, 0.5)" },
  legendary: { text: "text-amber-400", earned: "border-amber-400/50 bg-amber-400/10", progress: "rgba(251, 191, 36, 0.5)" },
};

/** The number of playable characters; "every character" titles count up to it. */
export const KNOWN_CHARACTER_COUNT = 5;
