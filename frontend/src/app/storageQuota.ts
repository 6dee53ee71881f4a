/**
 * Whether a refused storage write was refused for room (the origin's quota),
 * not because storage is off or unavailable: only then can freeing room help.
 * Browsers name it differently; older engines give only the legacy code.
 */
export function isQuotaError(err: unknown): boolean {
  if (typeof err !== "object" || err === null) return false;
  const { name, code } = err as { name?: unknown; code?: unknown };
  return name === "QuotaExceededError" || name === "NS_ERROR_DOM_QUOTA_REACHED" || code === 22 || code === 1014;
}
