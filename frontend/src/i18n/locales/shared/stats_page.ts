import type { GroupTranslations } from "./index";

export const stats_page: GroupTranslations = {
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
