import { serviceLog } from "../../cloud/serviceLog";

/** The text of whatever a failed read produced: a service error, a thrown error or anything else. */
export function failureText(failure: unknown): string {
  if (failure instanceof Error) return failure.message;
  if (typeof failure === "object" && failure !== null && typeof (failure as { message?: unknown }).message === "string") {
    return (failure as { message: string }).message;
  }
  return String(failure);
}

/** Reads never throw into the pages: a failure is logged as "<label> failed:" and the message. */
export function logReadFailure(label: string, failure: unknown): void {
  serviceLog.error(`${label} failed:`, failureText(failure));
}
