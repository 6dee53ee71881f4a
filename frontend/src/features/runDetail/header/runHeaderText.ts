import { getDisplayName } from "../../../gameData";
import { formatRunStart } from "../../../i18n/dateFormat";
import { formatActName } from "../../../ui";
import { localizedCharacterName } from "../../../ui/format";
import type { RunSummary } from "../types";

type Names = Readonly<Record<string, string>>;
const own = (names: Names, key: string) => (Object.hasOwn(names, key) ? names[key] : undefined);

export function characterLabel(id: string, names: Names): string {
  return localizedCharacterName(id, names);
}

/** Every player's character for a multiplayer run, else the run's own. */
export function runCharacterName(run: Pick<RunSummary, "character" | "characters" | "player_count">, names: Names): string {
  if (run.player_count > 1) return run.characters.map((c) => characterLabel(c, names)).join(" + ");
  return characterLabel(run.character, names);
}

/** "GAME_MODE.DAILY_CLIMB" → "Daily Climb"; null when there is no mode. */
export function formatGameMode(mode: string | null | undefined): string | null {
  if (!mode) return null;
  return mode
    .replace("GAME_MODE.", "")
    .replaceAll("_", " ")
    .toLowerCase()
    .replace(/(^|\s)(\S)/g, (_m, before: string, c: string) => before + c.toUpperCase());
}

const KNOWN_MODES: Readonly<Record<string, string>> = { standard: "standard", daily: "daily", daily_climb: "daily", custom: "custom" };

/** The interface's word for a game mode it knows ("filter.daily"), else null. */
export function gameModeKey(mode: string | null | undefined): string | null {
  if (!mode) return null;
  const key = KNOWN_MODES[mode.replace("GAME_MODE.", "").toLowerCase()];
  return key ? `filter.${key}` : null;
}

/** The modifiers of a custom run, joined; null for any other run. */
export function modifiersText(run: Pick<RunSummary, "game_mode" | "modifiers">, names: Names): string | null {
  if (run.game_mode !== "custom" || run.modifiers.length === 0) return null;
  return run.modifiers.map((m) => own(names, m) ?? getDisplayName(m)).join(", ");
}

export function actName(id: string | null | undefined, names: Names): string {
  return (id && own(names, id)) || formatActName(id);
}

/** A run's start as a full local date and time in the interface language. */
export function formatRunDetailDate(timestamp: number, language: string): string {
  return formatRunStart(timestamp, language, "long");
}

export type ResultKey = "win" | "loss" | "abandon";

/** Any outcome we do not know is shown as a defeat. */
export function resultKey(result: string): ResultKey {
  return result === "win" || result === "abandon" ? result : "loss";
}

/** The public page of a shared run; null when the build has no website. */
export function shareLink(website: string, shareId: string): string | null {
  if (!website) return null;
  return `${website.replace(/\/+$/, "")}/runs/${shareId}`;
}
