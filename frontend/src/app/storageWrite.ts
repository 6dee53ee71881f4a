import { serviceLog } from "../lib/serviceLog";
import { failureText } from "../lib/failureText";
import { writeWithLogAside } from "./logStore";
import { isQuotaError } from "./storageQuota";

// Keys whose last write failed: the failure is logged once, not at every
// write of a page that keeps trying, and logged again after a write succeeds.
const failing = new Set<string>();

/**
 * Writes one value to local storage: the sign-in, the upload records and the
 * community caches all go through here. When the quota refuses it, the client
 * log gives way: the write is tried again with the log out of the way, and the
 * log keeps what still fits of its newest entries, so it can never crowd out
 * what the application keeps (nor is it lost for a value that would not fit
 * anyway). A write that still fails never throws: it is logged once with the
 * service's failures, since it decides what the service is asked again.
 * `report` false is for a caller that has a smaller value to try next: the log
 * keeps its room and the failure goes unlogged. True when the value was stored.
 */
export function writeStored(key: string, text: string, report = true): boolean {
  const write = () => localStorage.setItem(key, text);
  try {
    write();
  } catch (err) {
    if (!report || !isQuotaError(err) || !writeWithLogAside(write)) {
      if (report && !failing.has(key)) {
        failing.add(key);
        serviceLog.error(`Storing ${key} failed (${text.length} characters):`, failureText(err));
      }
      return false;
    }
  }
  failing.delete(key);
  return true;
}
