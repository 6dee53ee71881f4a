import { MISSING_FIGURE } from "../../../../i18n/numberFormat";

/** How hours and minutes are written in the interface language; the numbers come already formatted. */
export interface RunTimeUnits {
  hoursMinutes: (hours: string, minutes: string) => string;
  minutes: (minutes: string) => string;
}

export const ENGLISH_RUN_TIME_UNITS: RunTimeUnits = {
  hoursMinutes: (h, m) => `${h}h ${m}m`,
  minutes: (m) => `${m}m`,
};

/**
 * The average run time of the key figures, from seconds (the backend's
 * "avg_run_time_ms" holds seconds): "1h 5m" from an hour on, else "42m".
 * A value that is not a finite number shows the missing-figure dash.
 */
export function formatAvgRunTime(
  seconds: number | null | undefined,
  units: RunTimeUnits = ENGLISH_RUN_TIME_UNITS,
  number: (n: number) => string = String,
): string {
  if (typeof seconds !== "number" || !Number.isFinite(seconds)) return MISSING_FIGURE;
  const minutes = Math.floor(Math.max(0, seconds) / 60);
  const hours = Math.floor(minutes / 60);
  return hours > 0 ? units.hoursMinutes(number(hours), number(minutes % 60)) : units.minutes(number(minutes));
}
