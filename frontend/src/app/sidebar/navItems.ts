import { ChartColumn, CircleUser, Globe, History, Settings, Trophy, type LucideIcon } from "lucide-react";
import { CHARACTERS } from "../../ui/characters";

export interface NavItem {
  path: string;
  labelKey: string;
  icon: LucideIcon;
  isNew?: boolean;
}

export const NAV_ITEMS: readonly NavItem[] = [
  { path: "/", labelKey: "sidebar.nav_history", icon: History },
  { path: "/stats", labelKey: "sidebar.nav_my_statistics", icon: ChartColumn },
  { path: "/global-stats", labelKey: "sidebar.nav_global_statistics", icon: Globe },
  { path: "/account", labelKey: "sidebar.nav_account", icon: CircleUser },
  { path: "/settings", labelKey: "sidebar.nav_settings", icon: Settings },
];

export const MORE_NAV_ITEMS: readonly NavItem[] = [
  { path: "/achievements", labelKey: "sidebar.nav_achievements", icon: Trophy, isNew: true },
];

export const SIDEBAR_CHARACTERS: readonly string[] = CHARACTERS;

/** "History" is active on "/" only; every other entry also on the pages below it. */
export function isNavItemActive(itemPath: string, pathname: string): boolean {
  if (itemPath === "/") return pathname === "/";
  return pathname === itemPath || pathname.startsWith(`${itemPath}/`);
}

/** An entry is new while it carries the flag and the user has not clicked it yet. */
export function isNewItem(item: NavItem, seen: readonly string[]): boolean {
  return item.isNew === true && !seen.includes(item.path);
}

export function markSeen(seen: readonly string[], path: string): string[] {
  return seen.includes(path) ? [...seen] : [...seen, path];
}

/** The invite link of the community chat, a build setting; without it the chat button is left out. */
export const COMMUNITY_CHAT_URL: string = import.meta.env.VITE_ZORV_COMMUNITY_CHAT_URL ?? "";

/** The version label: "v0.72.3", with the translated "Portable" for a portable copy. */
export function versionLabel(version: string, environment: string, portableText: string): string {
  return environment === "portable" ? `v${version} - ${portableText}` : `v${version}`;
}
