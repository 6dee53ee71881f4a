import { LANGUAGES } from "../i18n/languages";
import { isPlainObject, own } from "./own";
import type { CardDescription } from "./types";

/** The per-language file sets, each a folder under `gameData/` of the public files. */
export type LanguageFileSet = "gameNames" | "betaExtras" | "powerNames" | "cardDescriptions";

export const LANGUAGE_FILE_CODES: Readonly<Record<string, string>> = Object.freeze(
  Object.fromEntries(LANGUAGES.map((language) => [language.code, language.fileCode])),
);

const ENGLISH_FILE_CODE = "eng";

/** "fr" gives "fra", "pt-BR" gives "ptb", anything unknown "eng". */
export function toLanguageFileCode(language: string | null | undefined): string {
  if (!language) return ENGLISH_FILE_CODE;
  return own(LANGUAGE_FILE_CODES, language) ?? own(LANGUAGE_FILE_CODES, language.split("-")[0]!) ?? ENGLISH_FILE_CODE;
}

export function languageFileUrl(set: LanguageFileSet, fileCode: string): string {
  return `${import.meta.env.BASE_URL}gameData/${set}/${fileCode}.json`;
}

/**
 * One file as an object, or null when it is missing or unreadable. The app's server answers
 * an unknown path with the start page, so "missing" often arrives as HTML that fails to parse.
 */
async function fetchObject(set: LanguageFileSet, fileCode: string): Promise<Record<string, unknown> | null> {
  try {
    const response = await fetch(languageFileUrl(set, fileCode));
    if (!response.ok) return null;
    const data: unknown = await response.json();
    return isPlainObject(data) ? data : null;
  } catch {
    return null;
  }
}

/** A language's file, or nothing: lookups fall back to the English catalogue by themselves. */
async function readLanguageFile(set: LanguageFileSet, language: string): Promise<Record<string, unknown>> {
  return (await fetchObject(set, toLanguageFileCode(language))) ?? {};
}

function textEntries(data: Record<string, unknown>): Record<string, string> {
  return Object.fromEntries(Object.entries(data).filter((entry): entry is [string, string] => typeof entry[1] === "string"));
}

/** Game names, with the beta-only names beneath them; either file failing counts as empty. */
export async function loadGameNames(language: string): Promise<Record<string, string>> {
  try {
    const [names, beta] = await Promise.all([readLanguageFile("gameNames", language), readLanguageFile("betaExtras", language)]);
    return { ...textEntries(beta), ...textEntries(names) };
  } catch {
    return {};
  }
}

export async function loadPowerNames(language: string): Promise<Record<string, string>> {
  return textEntries(await readLanguageFile("powerNames", language));
}

export async function loadCardDescriptions(language: string): Promise<Record<string, CardDescription>> {
  const descriptions: Record<string, CardDescription> = {};
  for (const [id, value] of Object.entries(await readLanguageFile("cardDescriptions", language))) {
    if (!isPlainObject(value)) continue;
    const entry: CardDescription = {};
    if (typeof value.description === "string") entry.description = value.description;
    if (typeof value.description_raw === "string") entry.description_raw = value.description_raw;
    if (entry.description !== undefined || entry.description_raw !== undefined) descriptions[id] = entry;
  }
  return descriptions;
}
