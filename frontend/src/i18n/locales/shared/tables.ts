import type { GroupTranslations } from "./index";

export const tables: GroupTranslations = {
  en: {},
  fr: {},
  de: {},
  es: {},
  it: {},
  ja: {},
  ko: {},
  pl: {},
  pt: {},
  ru: {},
  th: {},
  tr: {},
  zh: {},
};
