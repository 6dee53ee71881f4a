import type { LocaleData } from "../types";

/**
 * Every language but English, each in a script of its own that is fetched (from
 * the application's own files, so at once) the first time the language is used.
 * English is the fallback and always present.
 */
export const LOCALE_LOADERS: Readonly<Record<string, () => Promise<LocaleData>>> = {
  fr: () => import("./fr").then((m) => m.fr),
  de: () => import("./de").then((m) => m.de),
  es: () => import("./es").then((m) => m.es),
  it: () => import("./it").then((m) => m.it),
  ja: () => import("./ja").then((m) => m.ja),
  ko: () => import("./ko").then((m) => m.ko),
  pl: () => import("./pl").then((m) => m.pl),
  pt: () => import("./pt").then((m) => m.pt),
  ru: () => import("./ru").then((m) => m.ru),
  th: () => import("./th").then((m) => m.th),
  tr: () => import("./tr").then((m) => m.tr),
  zh: () => import("./zh").then((m) => m.zh),
};
