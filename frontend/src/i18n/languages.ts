export interface Language {
  code: string;
  /** The language's name in itself, as the language menu lists it. */
  label: string;
  /** The code of the game's per-language data files. */
  fileCode: string;
}

export const LANGUAGES: readonly Language[] = [
  { code: "en", label: "English", fileCode: "eng" },
  { code: "fr", label: "Français", fileCode: "fra" },
  { code: "de", label: "Deutsch", fileCode: "deu" },
  { code: "es", label: "Español", fileCode: "spa" },
  { code: "it", label: "Italiano", fileCode: "ita" },
  { code: "ja", label: "日本語", fileCode: "jpn" },
  { code: "ko", label: "한국어", fileCode: "kor" },
  { code: "pl", label: "Polski", fileCode: "pol" },
  { code: "pt", label: "Português", fileCode: "ptb" },
  { code: "ru", label: "Русский", fileCode: "rus" },
  { code: "th", label: "ไทย", fileCode: "tha" },
  { code: "tr", label: "Türkçe", fileCode: "tur" },
  { code: "zh", label: "简体中文", fileCode: "zhs" },
];

export const SUPPORTED_LANGUAGES: readonly string[] = LANGUAGES.map((l) => l.code);
export const DEFAULT_LANGUAGE = "en";
export const LANGUAGE_STORAGE_KEY = "zorv_language";

export function isSupportedLanguage(code: string | null | undefined): code is string {
  return typeof code === "string" && SUPPORTED_LANGUAGES.includes(code);
}

/** The stored choice, else the browser's language when we have it, else English. */
export function detectLanguage(): string {
  let stored: string | null = null;
  try {
    stored = localStorage.getItem(LANGUAGE_STORAGE_KEY);
  } catch {
    // Storage unavailable: fall through to the browser's language.
  }
  if (isSupportedLanguage(stored)) return stored;
  const browser = typeof navigator !== "undefined" ? (navigator.language ?? "").slice(0, 2).toLowerCase() : "";
  return isSupportedLanguage(browser) ? browser : DEFAULT_LANGUAGE;
}

/** The two-letter code of a language tag such as "pt-BR", or English when there is none. */
export function shortLanguage(language: string | undefined): string {
  return language ? language.slice(0, 2) : DEFAULT_LANGUAGE;
}
