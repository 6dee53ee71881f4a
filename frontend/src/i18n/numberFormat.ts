import type { TFunction } from "i18next";
import { useCallback, useMemo } from "react";
import { useTranslation } from "react-i18next";

/** What a figure shows when it has no finite value: never "NaN" or "Infinity". */
export const MISSING_FIGURE = "—";

/**
 * Numbers, percentages and signed deltas in the interface language ("29.2%" in
 * English, "29,2 %" in German, "%29,2" in Turkish). Every figure a page shows goes
 * through one of these, so a missing or infinite value always reads "—".
 */
export interface NumberFormatter {
  /** A plain number with exactly `digits` fraction digits (0 by default). */
  number(value: number | null | undefined, digits?: number): string;
  /** A share in percent (29.2 for 29.2 %), one fraction digit by default. */
  percent(value: number | null | undefined, digits?: number): string;
  /** A percentage with "+" when positive and "-" when negative; no sign at zero. */
  signedPercent(value: number | null | undefined, digits?: number): string;
  /** A number with "+" when positive. */
  signedNumber(value: number | null | undefined, digits?: number): string;
  /**
   * A whole rating (an Elo figure) without thousands grouping: German "1.499" would
   * read as one and a half.
   */
  rating(value: number | null | undefined): string;
}

const cache = new Map<string, Intl.NumberFormat>();

function format(language: string, options: Intl.NumberFormatOptions): Intl.NumberFormat {
  const key = `${language}|${JSON.stringify(options)}`;
  let made = cache.get(key);
  if (!made) {
    made = new Intl.NumberFormat(language, options);
    cache.set(key, made);
  }
  return made;
}

const finite = (value: number | null | undefined): value is number => typeof value === "number" && Number.isFinite(value);

/** The formatter of one language; Intl objects are made once per language and form. */
export function createNumberFormatter(language: string): NumberFormatter {
  const digitsOf = (digits: number): Intl.NumberFormatOptions => ({ minimumFractionDigits: digits, maximumFractionDigits: digits });
  return {
    number: (value, digits = 0) => (finite(value) ? format(language, digitsOf(digits)).format(value) : MISSING_FIGURE),
    percent: (value, digits = 1) =>
      finite(value) ? format(language, { style: "percent", ...digitsOf(digits) }).format(value / 100) : MISSING_FIGURE,
    signedPercent: (value, digits = 1) =>
      finite(value)
        ? format(language, { style: "percent", signDisplay: "exceptZero", ...digitsOf(digits) }).format(value / 100)
        : MISSING_FIGURE,
    signedNumber: (value, digits = 0) =>
      finite(value) ? format(language, { signDisplay: "exceptZero", ...digitsOf(digits) }).format(value) : MISSING_FIGURE,
    rating: (value) => (finite(value) ? format(language, { useGrouping: false, ...digitsOf(0) }).format(value) : MISSING_FIGURE),
  };
}

/** The formatter of the current interface language; re-made when the language changes. */
export function useNumberFormat(): NumberFormatter {
  const { i18n } = useTranslation();
  const language = i18n.language || "en";
  return useMemo(() => createNumberFormatter(language), [language]);
}

/**
 * A counted text ("{{count}} runs"): i18next picks the plural form from the number
 * itself, and the text shows it as the number formatter writes it ("1.000 Runs" in
 * German). Every counted text goes through here; `values` fill its other placeholders.
 */
export function countText(t: TFunction, fmt: NumberFormatter, key: string, count: number, values: Record<string, string> = {}): string {
  // An average counts too: it shows one decimal at most, and the plural form follows the
  // figure shown ("1 урон", "1,5 урона").
  const shown = Number.isInteger(count) ? count : Math.round(count * 10) / 10;
  return t(key, { count: shown, replace: { ...values, count: fmt.number(shown, Number.isInteger(shown) ? 0 : 1) } });
}

/** `countText` bound to the current interface language. */
export function useCountText(): (key: string, count: number, values?: Record<string, string>) => string {
  const { t } = useTranslation();
  const fmt = useNumberFormat();
  return useCallback((key, count, values = {}) => countText(t, fmt, key, count, values), [t, fmt]);
}

/**
 * A run time in the interface language: hours and minutes from an hour on,
 * else minutes and seconds ("1 h 02 min", "10分15秒"). Each language writes its
 * units in its own locale file ("duration" group), so no page strings units together.
 */
export function formatDurationIn(t: (key: string, values: Record<string, string>) => string, seconds: number | null | undefined): string {
  if (typeof seconds !== "number" || !Number.isFinite(seconds)) return MISSING_FIGURE;
  const total = Math.max(0, Math.floor(seconds));
  const two = (n: number) => String(n).padStart(2, "0");
  const h = Math.floor(total / 3600);
  const m = Math.floor((total % 3600) / 60);
  const s = total % 60;
  return h > 0 ? t("duration.hours_minutes", { h: String(h), m: two(m) }) : t("duration.minutes_seconds", { m: String(m), s: two(s) });
}

/** The duration formatter of the current interface language. */
export function useDurationFormat(): (seconds: number | null | undefined) => string {
  const { t, i18n } = useTranslation();
  const language = i18n.language;
  return useMemo(() => (seconds) => formatDurationIn((key, values) => t(key, values), seconds), [t, language]);
}
