/** Game keywords drawn in gold on every card. */
export const CARD_KEYWORDS: readonly string[] = Object.freeze([
  "Evoke", "Block", "Vulnerable", "Weak", "Frail", "Poison", "Strength", "Dexterity", "Thorns", "Artifact",
  "Intangible", "Retain", "Exhaust", "Ethereal", "Eternal", "Innate", "Unplayable", "Focus", "Frost", "Lightning",
  "Dark", "Plasma", "Channel", "Zorv", "Mantra", "Divinity", "Wrath", "Calm", "Shiv", "Shivs",
  "Wound", "Burn", "Dazed", "Slimed", "Void", "Draw", "Discard", "Energy", "HP",
]);

/** Upgrade flags that give the card a keyword line, and where that line sorts. */
export const KEYWORD_UPGRADE_FLAGS: readonly { flag: string; keyword: string; order: number }[] = Object.freeze([
  { flag: "add_innate", keyword: "Innate", order: 0 },
  { flag: "add_retain", keyword: "Retain", order: 1 },
]);

export const CARD_TYPE_COLORS: Readonly<Record<string, string>> = Object.freeze({
  attack: "#f87171",
  skill: "#38bdf8",
  power: "#fbbf24",
  status: "#9ca3af",
  curse: "#c084fc",
  quest: "#fb923c",
});
export const DEFAULT_CARD_TYPE_COLOR = "#6b7280";

export type CardSize = "normal" | "compact";
export const CARD_SIZES: Readonly<Record<CardSize, { width: number; height: number }>> = Object.freeze({
  normal: { width: 250, height: 350 },
  compact: { width: 150, height: 210 },
});

export interface FrameStyle {
  glowBlur: number;
  glowOpacity: number;
  frameWidth: number;
  highlightOpacity: number;
}
export const RARITY_FRAME_STYLES: Readonly<Record<string, FrameStyle>> = Object.freeze({
  common: { glowBlur: 2, glowOpacity: 0.2, frameWidth: 3.5, highlightOpacity: 0.25 },
  uncommon: { glowBlur: 3, glowOpacity: 0.35, frameWidth: 4, highlightOpacity: 0.35 },
  rare: { glowBlur: 5, glowOpacity: 0.5, frameWidth: 4.5, highlightOpacity: 0.45 },
  basic: { glowBlur: 1.5, glowOpacity: 0.15, frameWidth: 3, highlightOpacity: 0.2 },
});

export const BANNER_COLORS: Readonly<Record<string, { fill: string; stroke: string }>> = Object.freeze({
  common: { fill: "#4b5563", stroke: "#6b7280" },
  basic: { fill: "#4b5563", stroke: "#6b7280" },
  uncommon: { fill: "#475a80", stroke: "#6b8abf" },
  rare: { fill: "#7c5a20", stroke: "#d4a84b" },
});

export const CARD_TEXT_COLORS = Object.freeze({
  keyword: "#F0C040",
  changed: "#4AE54A",
  upgradedName: "#34d399",
  typeLine: "#d4a86b",
  description: "#e5e7eb",
});

const pick = <T,>(table: Readonly<Record<string, T>>, key: string | null | undefined, fallback: string): T =>
  (key && Object.hasOwn(table, key) ? table[key] : table[fallback]) as T;

export const cardTypeColor = (type: string | null | undefined): string =>
  type && Object.hasOwn(CARD_TYPE_COLORS, type) ? CARD_TYPE_COLORS[type]! : DEFAULT_CARD_TYPE_COLOR;
export const frameStyleFor = (rarity: string | null | undefined): FrameStyle => pick(RARITY_FRAME_STYLES, rarity, "common");
export const bannerColorsFor = (rarity: string | null | undefined) => pick(BANNER_COLORS, rarity, "common");
