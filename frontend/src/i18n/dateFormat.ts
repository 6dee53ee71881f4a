import { useCallback } from "react";
import { useTranslation } from "react-i18next";

// Date formats are made once per language and style: building an Intl.DateTimeFormat
// costs far more than using one, and a table calls for one per row.

/** The ways a run's start is written: each place keeps the one it reads best in. */
export const RUN_DATE_STYLES = {
  /** "05/03/2026, 14:07": the run list's full date under its age. */
  numeric: { day: "2-digit", month: "2-digit", year: "numeric", hour: "2-digit", minute: "2-digit" },
  /** "05 Mar 2026, 14:07": the drill-down's run cards. */
  short: { day: "2-digit", month: "short", year: "numeric", hour: "2-digit", minute: "2-digit" },
  /** "5 Mar 2026, 14:07": a run's breadcrumb. */
  crumb: { day: "numeric", month: "short", year: "numeric", hour: "2-digit", minute: "2-digit" },
  /** "05 March 2026, 14:07": the run page's header. */
  long: { day: "2-digit", month: "long", year: "numeric", hour: "2-digit", minute: "2-digit" },
} as const satisfies Record<string, Intl.DateTimeFormatOptions>;

export type RunDateStyle = keyof typeof RUN_DATE_STYLES;

/** Moments that are not a run's start: a clock time, or a date with its time. */
export const TIME_STYLES = {
  /** "22:47:17" / "10:47:17 PM": when the last update check ran. */
  clock: { timeStyle: "medium" },
  /** "22:47" / "10:47 PM": when sending is allowed again. */
  clockShort: { timeStyle: "short" },
  /** "5 Mar 2026, 14:07": when shared figures were last computed. */
  dateTime: { dateStyle: "medium", timeStyle: "short" },
} as const satisfies Record<string, Intl.DateTimeFormatOptions>;

export type TimeStyle = keyof typeof TIME_STYLES;

const STYLES: Record<RunDateStyle | TimeStyle, Intl.DateTimeFormatOptions> = { ...RUN_DATE_STYLES, ...TIME_STYLES };

const formats = new Map<string, Intl.DateTimeFormat>();

/** The format of `style` in `language`, English when the browser does not know the language. */
export function runDateFormat(language: string, style: RunDateStyle | TimeStyle): Intl.DateTimeFormat {
  const key = `${language}\u0000${style}`;
  let format = formats.get(key);
  if (!format) {
    try {
      format = new Intl.DateTimeFormat(language, STYLES[style]);
    } catch {
      format = new Intl.DateTimeFormat("en", STYLES[style]);
    }
    formats.set(key, format);
  }
  return format;
}

/**
 * A moment in the interface language ("22:47:17" in German, "10:47:17 PM" in English):
 * never the browser's own locale, which need not be the one the user picked.
 * A date that is no date is shown as nothing.
 */
export function formatTime(date: Date, language: string, style: TimeStyle = "clock"): string {
  return Number.isNaN(date.getTime()) ? "" : runDateFormat(language, style).format(date);
}

/** `formatTime` in the current interface language; re-made when the language changes. */
export function useTimeFormat(): (date: Date, style?: TimeStyle) => string {
  const { i18n } = useTranslation();
  const language = i18n.language || "en";
  return useCallback((date: Date, style?: TimeStyle) => formatTime(date, language, style), [language]);
}

/** A run's start (seconds since 1970) in `style`; a value that is no date is shown as it came. */
export function formatRunStart(seconds: number, language: string, style: RunDateStyle): string {
  const date = new Date(seconds * 1000);
  return Number.isNaN(date.getTime()) ? String(seconds) : runDateFormat(language, style).format(date);
}
