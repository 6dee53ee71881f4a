import type { GroupTranslations } from "./index";

export const stats_ancients: GroupTranslations = {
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
