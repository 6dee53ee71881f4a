import { Crown, Eye, Flame, HelpCircle, ShoppingBag, Star, Sword, Vault, type LucideIcon } from "lucide-react";

export interface MapNodeStyle {
  key: string;
  glyph: LucideIcon;
  classes: string;
}

const style = (key: string, glyph: LucideIcon, classes: string): MapNodeStyle => ({ key, glyph, classes });

const BOSS = style("boss", Crown, "text-red-300 bg-red-500/15 border-red-500/40");
const ELITE = style("elite", Star, "text-amber-300 bg-amber-500/15 border-amber-500/40");
const COMBAT = style("combat", Sword, "text-gray-300 bg-gray-500/15 border-gray-500/40");
const SHOP = style("shop", ShoppingBag, "text-emerald-300 bg-emerald-500/15 border-emerald-500/40");
const REST = style("rest", Flame, "text-sky-300 bg-sky-500/15 border-sky-500/40");
const EVENT = style("event", HelpCircle, "text-purple-300 bg-purple-500/15 border-purple-500/40");
const TREASURE = style("treasure", Vault, "text-yellow-300 bg-yellow-500/15 border-yellow-500/40");
const ANCIENT = style("ancient", Eye, "text-indigo-300 bg-indigo-500/15 border-indigo-500/40");

/** Map-node types (the game's and the displays' other names) to their chip style. */
export const MAP_NODE_STYLES: Readonly<Record<string, MapNodeStyle>> = Object.freeze({
  boss: BOSS,
  elite: ELITE,
  monster: COMBAT,
  combat: COMBAT,
  shop: SHOP,
  rest_site: REST,
  rest: REST,
  unknown: EVENT,
  event: EVENT,
  treasure: TREASURE,
  ancient: ANCIENT,
});

export function mapNodeStyle(type: string | null | undefined): MapNodeStyle | null {
  return type && Object.hasOwn(MAP_NODE_STYLES, type) ? MAP_NODE_STYLES[type]! : null;
}

/** "rest_site" → "Rest Site". */
export function fallbackNodeLabel(key: string): string {
  return key
    .split("_")
    .map((w) => w.charAt(0).toUpperCase() + w.slice(1))
    .join(" ");
}
