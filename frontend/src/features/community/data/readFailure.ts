import { failureText } from "../../../lib/failureText";
import { serviceLog } from "../../../lib/serviceLog";

/** Reads never throw into the pages: a failure is logged as "<label> failed:" and the message. */
export function logReadFailure(label: string, failure: unknown): void {
  serviceLog.error(`${label} failed:`, failureText(failure));
}
