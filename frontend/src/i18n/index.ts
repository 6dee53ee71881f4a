import i18next, { type Resource, type ResourceKey } from "i18next";
import { initReactI18next } from "react-i18next";
import { DEFAULT_LANGUAGE, detectLanguage } from "./languages";
import { LOCALES } from "./locales";
import { convertPlaceholders, mergeResources } from "./resources";

export { LANGUAGES, SUPPORTED_LANGUAGES, DEFAULT_LANGUAGE, LANGUAGE_STORAGE_KEY, detectLanguage, shortLanguage } from "./languages";
export { mergeResources, convertPlaceholders } from "./resources";
export { toShortCharacterKey, toCharacterSlug, fromCharacterSlug, characterIconUrl } from "./characters";
export { compareVersionsDesc } from "./versions";

function buildResources(): Resource {
  const resources: Resource = {};
  for (const [code, data] of Object.entries(LOCALES)) {
    resources[code] = {
      ui: { ...mergeResources(data.base, data.extra), achievements: convertPlaceholders(data.achievements) } as ResourceKey,
      errors: data.errors,
      game: data.game,
    };
  }
  return resources;
}

export const i18n = i18next.createInstance();

void i18n.use(initReactI18next).init({
  lng: detectLanguage(),
  fallbackLng: DEFAULT_LANGUAGE,
  ns: ["ui", "errors", "game"],
  defaultNS: "ui",
  resources: buildResources(),
  interpolation: { escapeValue: false },
  initAsync: false,
});

export default i18n;
export { createNumberFormatter, useNumberFormat, MISSING_FIGURE, type NumberFormatter } from "./numberFormat";
