import { formatRunStart } from "../../i18n/dateFormat";

/** A run's start (its key, seconds since 1970) as date and time in the given language's conventions. */
export function formatRunDate(key: string | number, language: string): string {
  const seconds = Number(key);
  return Number.isNaN(seconds) ? String(key) : formatRunStart(seconds, language, "crumb");
}
