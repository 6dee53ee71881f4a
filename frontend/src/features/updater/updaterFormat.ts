import type { UpdaterStatus } from "./types";

/** The message of a failed check: what a string or an error says, else the value as JSON. */
export function checkFailureMessage(err: unknown): string {
  if (err instanceof Error) return err.message;
  if (typeof err === "string") return err;
  try {
    return JSON.stringify(err) ?? String(err);
  } catch {
    return String(err);
  }
}

/** The message of a failed download, installation or restart: a string or an error's message, else its text. */
export function failureMessage(err: unknown): string {
  if (err instanceof Error) return err.message;
  return String(err);
}

/** A download size as announced; 0 or nothing means the size is unknown. */
export function announcedLength(length: number | null | undefined): number | null {
  return typeof length === "number" && length > 0 ? length : null;
}

/**
 * The share of the download received, in whole percent; null while it cannot
 * be known (no announced size, or no longer downloading).
 */
export function downloadPercent(status: UpdaterStatus, received: number, contentLength: number | null): number | null {
  if (status !== "downloading" || contentLength === null || contentLength <= 0) return null;
  return Math.round((received / contentLength) * 100);
}
