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

const formats = new Map<string, Intl.DateTimeFormat>();

/** The format of `style` in `language`, English when the browser does not know the language. */
export function runDateFormat(language: string, style: RunDateStyle): Intl.DateTimeFormat {
  const key = `${language}\u0000${style}`;
  let format = formats.get(key);
  if (!format) {
    try {
      format = new Intl.DateTimeFormat(language, RUN_DATE_STYLES[style]);
    } catch {
      format = new Intl.DateTimeFormat("en", RUN_DATE_STYLES[style]);
    }
    formats.set(key, format);
  }
  return format;
}

/** A run's start (seconds since 1970) in `style`; a value that is no date is shown as it came. */
export function formatRunStart(seconds: number, language: string, style: RunDateStyle): string {
  const date = new Date(seconds * 1000);
  return Number.isNaN(date.getTime()) ? String(seconds) : runDateFormat(language, style).format(date);
}
