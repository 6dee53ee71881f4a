import type { CSSProperties } from "react";
import { own } from "./own";

export const GAME_VERSIONS = Object.freeze({ stable: "v0.103.2", beta: "v0.106.1" });

function siteRoot(setting: string | undefined): string {
  const root = setting && setting.trim() !== "" ? setting.trim() : "https://spire-codex.com";
  return root.replace(/\/+$/, "");
}

/** Scheme and host of the community game-data website that serves the pictures (a build setting). */
export const GAME_DATA_SITE_ROOT: string = siteRoot(import.meta.env.VITE_ZORV_GAME_DATA_SITE_URL);
export const IMAGE_BASE = `${GAME_DATA_SITE_ROOT}/static/images`;
/** Where the pictures of beta-only entities live under the site's root. */
export const BETA_IMAGE_PATH = "/static/images/beta/v0.106.0/";

export const MARKUP_COLORS: Readonly<Record<string, string>> = Object.freeze({
  gold: "#F0C040",
  blue: "#93C5FD",
  green: "#4AE54A",
  red: "#F87171",
  purple: "#C4B5FD",
  orange: "#FB923C",
});

export const MARKUP_STYLES: Readonly<Record<string, CSSProperties>> = Object.freeze({
  b: { fontWeight: "bold" },
  jitter: { fontStyle: "italic" },
  sine: { fontStyle: "italic" },
});

export const ENERGY_COLOR = "#f59e0b";
export const STAR_COLOR = "#60a5fa";

/** Relics the site draws differently per character, and for which characters. */
export const RELIC_IMAGE_VARIANTS: Readonly<Record<string, readonly string[]>> = Object.freeze({
  "RELIC.YUMMY_COOKIE": ["ironclad", "silent", "defect"],
});

export const CARD_TYPE_TEXT_CLASS: Readonly<Record<string, string>> = Object.freeze({
  attack: "text-red-400",
  skill: "text-sky-400",
  power: "text-amber-400",
  status: "text-gray-400",
  curse: "text-purple-400",
  quest: "text-orange-400",
});

export const THUMBNAIL_FRAME_COLORS: Readonly<Record<string, string>> = Object.freeze({
  basic: "#6b7280",
  common: "#6b7280",
  uncommon: "#6b8abf",
  rare: "#d4a84b",
  special: "#34d399",
});

export const RARITY_TEXT_CLASSES: Readonly<Record<string, string>> = Object.freeze({
  basic: "text-gray-400",
  common: "text-gray-400",
  starter: "text-gray-400",
  none: "text-gray-400",
  normal: "text-gray-400",
  token: "text-gray-400",
  uncommon: "text-sky-300",
  rare: "text-amber-300",
  elite: "text-amber-300",
  special: "text-purple-300",
  event: "text-purple-300",
  ancient: "text-indigo-300",
  shop: "text-emerald-300",
  boss: "text-red-400",
});

export const RARITY_COLORS: Readonly<Record<string, string>> = Object.freeze({
  basic: "#9ca3af",
  common: "#9ca3af",
  starter: "#9ca3af",
  none: "#9ca3af",
  normal: "#9ca3af",
  token: "#9ca3af",
  uncommon: "#7dd3fc",
  rare: "#fcd34d",
  elite: "#fcd34d",
  special: "#c084fc",
  event: "#c084fc",
  ancient: "#a5b4fc",
  shop: "#6ee7b7",
  boss: "#f87171",
});

/** Text class and hex colour of a rarity or monster type; anything unknown is grey. */
export function rarityTextClass(rarity: string | null | undefined): string {
  return (rarity && own(RARITY_TEXT_CLASSES, rarity)) || "text-gray-400";
}

export function rarityColor(rarity: string | null | undefined): string {
  return (rarity && own(RARITY_COLORS, rarity)) || "#9ca3af";
}
