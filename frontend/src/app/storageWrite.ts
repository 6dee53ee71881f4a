import { CACHE_BUDGETS, cacheBudget } from "../lib/storedCaches";
import { failureText } from "../lib/failureText";
import { serviceLog } from "../lib/serviceLog";
import { writeWithLogAside } from "./logStore";
import { isQuotaError } from "./storageQuota";

// Keys whose last write failed: the failure is logged once, not at every
// write of a page that keeps trying, and logged again after a write succeeds.
const failing = new Set<string>();

function refused(key: string, text: string, err: unknown): void {
  if (failing.has(key)) return;
  failing.add(key);
  // With the service's failures: what is not stored decides what the service is asked again.
  serviceLog.error(`Storing ${key} failed (${text.length} characters):`, failureText(err));
}

/**
 * Tries a refused write again with the caches out of the way, the largest
 * first, one at a time: they are read again from the service at the next
 * visit. True when the write went in.
 */
function writeWithCachesAside(write: () => void): boolean {
  const caches = Object.keys(CACHE_BUDGETS)
    .map((key) => [key, localStorage.getItem(key)?.length ?? 0] as const)
    .filter(([, length]) => length > 0)
    .sort((a, b) => b[1] - a[1]);
  for (const [key] of caches) {
    localStorage.removeItem(key);
    try {
      write();
      return true;
    } catch (err) {
      if (!isQuotaError(err)) return false;
    }
  }
  return false;
}

/**
 * Writes one value that the service cannot give back (the sign-in, the upload
 * records, a preference) to local storage. When the quota refuses it, the
 * community caches give way first, then the client log, which keeps what
 * still fits of its newest entries. A write that still fails never throws:
 * it is logged once. True when the value was stored.
 */
export function writeStored(key: string, text: string): boolean {
  const write = () => localStorage.setItem(key, text);
  try {
    write();
  } catch (err) {
    if (!isQuotaError(err) || !(writeWithCachesAside(write) || writeWithLogAside(write))) {
      refused(key, text, err);
      return false;
    }
  }
  failing.delete(key);
  return true;
}

/**
 * Writes a cache's value, only within the cache's budget: false for a longer
 * text, which the caller cuts down and tries again. It never makes room by
 * moving anything else; a write the quota refuses is logged once and leaves
 * the value stored before. True when the value was stored.
 */
export function writeCache(key: string, text: string): boolean {
  if (text.length > cacheBudget(key)) return false;
  try {
    localStorage.setItem(key, text);
  } catch (err) {
    refused(key, text, err);
    return false;
  }
  failing.delete(key);
  return true;
}
