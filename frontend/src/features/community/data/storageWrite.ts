import { serviceLog } from "../../cloud/serviceLog";
import { failureText } from "./readFailure";

// Keys whose last write failed: the failure is logged once, not at every
// write of a page that keeps trying, and logged again after a write succeeds.
const failing = new Set<string>();

/**
 * Writes one value of the community caches to local storage. A write that
 * fails (mostly a storage quota that the figures outgrew) costs only a read of
 * the service at the next start: it never throws into a page, and is logged
 * once with the service's failures, since it decides what the service is
 * asked again; `report` false leaves a failure unlogged, for a caller that has
 * a smaller value to try next. True when the value was stored.
 */
export function writeStored(key: string, text: string, report = true): boolean {
  try {
    localStorage.setItem(key, text);
    failing.delete(key);
    return true;
  } catch (err) {
    if (report && !failing.has(key)) {
      failing.add(key);
      serviceLog.error(`Storing ${key} failed (${text.length} characters):`, failureText(err));
    }
    return false;
  }
}
