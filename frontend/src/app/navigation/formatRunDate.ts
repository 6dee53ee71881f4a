/** A run's start (its key, seconds since 1970) as date and time in the given language's conventions. */
export function formatRunDate(key: string | number, language: string): string {
  const date = new Date(Number(key) * 1000);
  if (Number.isNaN(date.getTime())) return String(key);
  const options: Intl.DateTimeFormatOptions = {
    day: "numeric",
    month: "short",
    year: "numeric",
    hour: "2-digit",
    minute: "2-digit",
  };
  try {
    return date.toLocaleString(language, options);
  } catch {
    return date.toLocaleString("en", options);
  }
}
