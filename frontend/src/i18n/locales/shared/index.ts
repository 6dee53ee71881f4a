import type { Groups } from "../../types";
import { overview } from "./overview";
import { stats_ancients } from "./stats_ancients";
import { stats_page } from "./stats_page";
import { stats_run } from "./stats_run";
import { tables } from "./tables";

/**
 * Groups written once per group for all thirteen languages (rather than once per
 * language), so one screen's texts can be read and translated side by side.
 * Counted texts carry every plural category of their language (Intl.PluralRules):
 * "x_one"/"x_other" in English, "x_one"/"x_few"/"x_many"/"x_other" in Russian,
 * only "x_other" in Japanese.
 */
export type LanguageCode = "en" | "fr" | "de" | "es" | "it" | "ja" | "ko" | "pl" | "pt" | "ru" | "th" | "tr" | "zh";

/** One group in every language. */
export type GroupTranslations = Readonly<Record<LanguageCode, Readonly<Record<string, string>>>>;

/** The groups kept in this folder, by group name. */
const GROUPS: Readonly<Record<string, GroupTranslations>> = { overview, stats_run, tables, stats_ancients, stats_page };

/** The shared groups of one language, ready to be merged into its "ui" strings. */
export function sharedGroups(code: LanguageCode): Groups {
  const groups: Groups = {};
  for (const [name, translations] of Object.entries(GROUPS)) groups[name] = { ...translations[code] };
  return groups;
}

export { GROUPS as SHARED_GROUPS };
