import i18next, { type BackendModule, type ResourceKey } from "i18next";
import { initReactI18next } from "react-i18next";
import { DEFAULT_LANGUAGE, detectLanguage, SUPPORTED_LANGUAGES } from "./languages";
import { en } from "./locales/en";
import { LOCALE_LOADERS } from "./locales/loaders";
import { convertPlaceholders, mergeResources } from "./resources";
import type { LocaleData } from "./types";

export { LANGUAGES, SUPPORTED_LANGUAGES, DEFAULT_LANGUAGE, LANGUAGE_STORAGE_KEY, detectLanguage, shortLanguage } from "./languages";
export { mergeResources, convertPlaceholders } from "./resources";
export { toShortCharacterKey, toCharacterSlug, fromCharacterSlug, characterIconUrl } from "./characters";
export { compareVersionsDesc } from "./versions";

const NAMESPACES = ["ui", "errors", "game"] as const;

/** One language's namespaces as the instance holds them. */
function namespacesOf(data: LocaleData): Record<(typeof NAMESPACES)[number], ResourceKey> {
  return {
    ui: { ...mergeResources(data.base, data.extra), achievements: convertPlaceholders(data.achievements) } as ResourceKey,
    errors: data.errors,
    game: data.game,
  };
}

// The other languages arrive through this loader when first asked for; a
// language change waits for it, so a page never shows half-switched texts.
const lazyLocales: BackendModule = {
  type: "backend",
  init() {},
  read(language, namespace, callback) {
    const load = LOCALE_LOADERS[language];
    if (!load) {
      callback(null, {});
      return;
    }
    load().then(
      (data) => callback(null, namespacesOf(data)[namespace as (typeof NAMESPACES)[number]] ?? {}),
      (err: unknown) => callback(err instanceof Error ? err : new Error(String(err)), null),
    );
  },
};

export const i18n = i18next.createInstance();

void i18n
  .use(lazyLocales)
  .use(initReactI18next)
  .init({
    lng: detectLanguage(),
    fallbackLng: DEFAULT_LANGUAGE,
    supportedLngs: [...SUPPORTED_LANGUAGES],
    ns: [...NAMESPACES],
    defaultNS: "ui",
    resources: { [DEFAULT_LANGUAGE]: namespacesOf(en) },
    partialBundledLanguages: true,
    interpolation: { escapeValue: false },
    initAsync: false,
  });

/**
 * The page's language tag follows the interface language, at start and on every
 * change: the browser picks hyphenation and case rules by it (a Turkish heading in
 * capitals needs "İ", not "I") and screen readers pick their voice by it.
 */
export function syncDocumentLanguage(language: string | undefined = i18n.resolvedLanguage ?? i18n.language): void {
  if (typeof document === "undefined" || !language) return;
  document.documentElement.lang = language;
}
syncDocumentLanguage(i18n.language);
i18n.on("languageChanged", (language) => syncDocumentLanguage(language));

/** Resolves once the starting language's texts are in; the page is first drawn after it. */
export const i18nReady: Promise<void> = i18n.loadLanguages(i18n.language).catch(() => {});

export default i18n;
export {
  countText,
  createNumberFormatter,
  useCountText,
  useNumberFormat,
  useDurationFormat,
  formatDurationIn,
  MISSING_FIGURE,
  type NumberFormatter,
} from "./numberFormat";
export { formatTime, useTimeFormat } from "./dateFormat";
export { FilledText } from "./FilledText";
