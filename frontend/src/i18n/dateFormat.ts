import { useCallback } from "react";
import { useTranslation } from "react-i18next";

// Date formats are made once per language and style: building an Intl.DateTimeFormat
// costs far more than using one, and a table calls for one per row.

type Width = "numeric" | "2-digit";

/**
 * Where a language writes a leading zero, read from its own patterns: "01:06" in
 * German but "1:06 AM" in English, "07.04.2026" but "7. April 2026". Asking Intl for
 * "2-digit" or "numeric" outright would force one choice on every language.
 */
interface Padding {
  hour: Width;
  /** The day and month of an all-number date. */
  numericDay: Width;
  numericMonth: Width;
  /** The day beside a month's name. */
  namedDay: Width;
}

// Every field of this moment has one digit, so a written "0" shows the language pads it.
const ONE_DIGIT_MOMENT = new Date(Date.UTC(2001, 0, 2, 3, 4));

function widthIn(language: string, style: Intl.DateTimeFormatOptions, type: Intl.DateTimeFormatPartTypes): Width {
  const part = new Intl.DateTimeFormat(language, { ...style, timeZone: "UTC" }).formatToParts(ONE_DIGIT_MOMENT).find((p) => p.type === type);
  return part && /^0\d/.test(part.value) ? "2-digit" : "numeric";
}

function paddingOf(language: string): Padding {
  return {
    hour: widthIn(language, { timeStyle: "short" }, "hour"),
    numericDay: widthIn(language, { dateStyle: "short" }, "day"),
    numericMonth: widthIn(language, { dateStyle: "short" }, "month"),
    namedDay: widthIn(language, { dateStyle: "long" }, "day"),
  };
}

const at = (p: Padding) => ({ hour: p.hour, minute: "2-digit" }) as const;
const namedShort = (p: Padding) => ({ day: p.namedDay, month: "short", year: "numeric", ...at(p) }) as const;

/** The ways a run's start is written: each place keeps the one it reads best in. */
const RUN_DATE_STYLES = {
  /** "4/7/2026, 1:06 AM", "07.04.2026, 01:06": the run list's full date under its age. */
  numeric: (p: Padding) => ({ day: p.numericDay, month: p.numericMonth, year: "numeric", ...at(p) }),
  /** "Apr 7, 2026, 1:06 AM", "7. Apr. 2026, 01:06": the drill-down's run cards. */
  short: namedShort,
  /** The breadcrumb writes a run's start as the drill-down does. */
  crumb: namedShort,
  /** "April 7, 2026 at 1:06 AM", "7. April 2026 um 01:06": the run page's header. */
  long: (p: Padding) => ({ day: p.namedDay, month: "long", year: "numeric", ...at(p) }),
} as const satisfies Record<string, (p: Padding) => Intl.DateTimeFormatOptions>;

export type RunDateStyle = keyof typeof RUN_DATE_STYLES;

/** Moments that are not a run's start: a clock time, or a date with its time. */
const TIME_STYLES = {
  /** "22:47:17" / "10:47:17 PM": when the last update check ran. */
  clock: () => ({ timeStyle: "medium" }),
  /** "22:47" / "10:47 PM": when sending is allowed again. */
  clockShort: () => ({ timeStyle: "short" }),
  /** When shared figures were last computed, written like a run's start. */
  dateTime: namedShort,
} as const satisfies Record<string, (p: Padding) => Intl.DateTimeFormatOptions>;

export type TimeStyle = keyof typeof TIME_STYLES;

/**
 * Calendar days without a time ("2026-03-24" in data): they are written in UTC, so
 * the day never moves with the machine's time zone.
 */
const DAY_STYLES = {
  /** "Mar 24", "24. März": a chart axis, where the year is read elsewhere. */
  dayMonth: (p: Padding) => ({ day: p.namedDay, month: "short", timeZone: "UTC" }),
  /** "Mar 24, 2026", "24. März 2026": a release's day, a chart tooltip. */
  day: (p: Padding) => ({ day: p.namedDay, month: "short", year: "numeric", timeZone: "UTC" }),
  /** "March 24, 2026": a date in running text. */
  dayLong: (p: Padding) => ({ day: p.namedDay, month: "long", year: "numeric", timeZone: "UTC" }),
  /** "Mar 2026", "2026年3月": a month. */
  month: () => ({ month: "short", year: "numeric", timeZone: "UTC" }),
} as const satisfies Record<string, (p: Padding) => Intl.DateTimeFormatOptions>;

export type DayStyle = keyof typeof DAY_STYLES;

type Style = RunDateStyle | TimeStyle | DayStyle;
const STYLES: Record<Style, (p: Padding) => Intl.DateTimeFormatOptions> = { ...RUN_DATE_STYLES, ...TIME_STYLES, ...DAY_STYLES };

const paddings = new Map<string, Padding>();
const formats = new Map<string, Intl.DateTimeFormat>();

function make(language: string, style: Style): Intl.DateTimeFormat {
  let padding = paddings.get(language);
  if (!padding) {
    padding = paddingOf(language);
    paddings.set(language, padding);
  }
  return new Intl.DateTimeFormat(language, STYLES[style](padding));
}

/** The format of `style` in `language`, English when the browser does not know the language. */
export function runDateFormat(language: string, style: Style): Intl.DateTimeFormat {
  const key = `${language}\u0000${style}`;
  let format = formats.get(key);
  if (!format) {
    try {
      format = make(language, style);
    } catch {
      format = make("en", style);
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

const CALENDAR_DAY = /^(\d{4})-(\d{2})-(\d{2})$/;
const CALENDAR_MONTH = /^(\d{4})-(\d{2})$/;
const ISO_WEEK = /^(\d{4})-W(\d{2})$/;
const MS_PER_DAY = 86_400_000;

/** Midnight UTC of a real "YYYY-MM-DD" day, null for any other text ("2026-02-30" included). */
function utcDay(text: string): Date | null {
  const match = CALENDAR_DAY.exec(text);
  if (!match) return null;
  const [year, month, day] = [Number(match[1]), Number(match[2]), Number(match[3])];
  const date = new Date(Date.UTC(year, month - 1, day));
  return date.getUTCFullYear() === year && date.getUTCMonth() === month - 1 && date.getUTCDate() === day ? date : null;
}

/** A "YYYY-MM-DD" day in `style`; any other text is shown as it came. */
export function formatCalendarDay(text: string, language: string, style: Exclude<DayStyle, "month"> = "day"): string {
  const date = utcDay(text);
  return date ? runDateFormat(language, style).format(date) : text;
}

/** The Monday that opens ISO week `week` of `year`: week 1 holds January 4th. */
function isoWeekMonday(year: number, week: number): Date {
  const jan4 = Date.UTC(year, 0, 4);
  const mondayOfWeek1 = jan4 - ((new Date(jan4).getUTCDay() + 6) % 7) * MS_PER_DAY;
  return new Date(mondayOfWeek1 + (week - 1) * 7 * MS_PER_DAY);
}

/**
 * A period label of the statistics ("2026-03-05", "2026-W10", "2026-03") in the
 * interface language: a day, a week by its days, a month. `brief` is the axis form,
 * short enough to stand under a chart (a week by its Monday, a day without its year);
 * the full form names the year and a week's first and last day ("Mar 2 – 8, 2026").
 * Any other text is shown as it came.
 */
export function formatPeriod(label: string, language: string, brief = false): string {
  if (utcDay(label)) return formatCalendarDay(label, language, brief ? "dayMonth" : "day");
  const month = CALENDAR_MONTH.exec(label);
  if (month && Number(month[2]) >= 1 && Number(month[2]) <= 12) {
    return runDateFormat(language, "month").format(new Date(Date.UTC(Number(month[1]), Number(month[2]) - 1, 1)));
  }
  const week = ISO_WEEK.exec(label);
  if (week && Number(week[2]) >= 1 && Number(week[2]) <= 53) {
    const monday = isoWeekMonday(Number(week[1]), Number(week[2]));
    if (brief) return runDateFormat(language, "dayMonth").format(monday);
    return runDateFormat(language, "day").formatRange(monday, new Date(monday.getTime() + 6 * MS_PER_DAY));
  }
  return label;
}
