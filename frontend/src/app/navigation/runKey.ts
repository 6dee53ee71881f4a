/**
 * A run key as addresses carry it: the run's start time in whole seconds since
 * 1970, written in plain digits. The run page asks for nothing else and the
 * breadcrumb dates nothing else, so "1e3", "-5" or a number past what a double
 * holds exactly never become a run, nor a date.
 */
export function isRunKey(key: string | undefined | null): key is string {
  return typeof key === "string" && /^\d{1,16}$/.test(key) && Number.isSafeInteger(Number(key));
}

/** The key of a run page's address ("/run/<key>"), as written there; null on any other page. */
export function runKeyOf(pathname: string): string | null {
  const m = /^\/run\/([^/]+)\/?$/.exec(pathname);
  if (!m?.[1]) return null;
  try {
    return decodeURIComponent(m[1]);
  } catch {
    // A broken escape ("%E0%A4") is no run key, but it is still a run page's address.
    return m[1];
  }
}
