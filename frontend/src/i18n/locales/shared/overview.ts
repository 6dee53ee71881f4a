import type { GroupTranslations } from "./index";

export const overview: GroupTranslations = {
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
