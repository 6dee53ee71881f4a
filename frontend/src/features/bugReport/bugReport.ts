/**
 * What a bug report is made of, and how the service's answer is read. Pure,
 * so the rules the dialog enforces can be checked without a window.
 */

export const BUG_REPORT_TYPES = ["upload", "display", "stats", "account", "translation", "performance", "crash", "other"] as const;
export type BugReportType = (typeof BUG_REPORT_TYPES)[number];
export const DEFAULT_BUG_REPORT_TYPE: BugReportType = "other";

/** Caps the screenshots together, not each one: the service takes one upload per report. */
export const MAX_SCREENSHOT_BYTES = 25 * 1024 * 1024;

/** The name of the service function that receives reports. */
export const REPORT_BUG_FUNCTION = "report-bug";

export type BugReportStatus = "sending" | "sent" | "error" | "rate_limited" | null;

export function totalScreenshotBytes(files: readonly { size: number }[]): number {
  return files.reduce((sum, f) => sum + f.size, 0);
}

export function isReportTooLarge(files: readonly { size: number }[]): boolean {
  return totalScreenshotBytes(files) > MAX_SCREENSHOT_BYTES;
}

/** A refused report ("rate_limited") stays refused until the dialog opens again; a failed one may be retried. */
export function canSendReport(description: string, tooLarge: boolean, status: BugReportStatus): boolean {
  return description.trim() !== "" && !tooLarge && (status === null || status === "error");
}

/** Who is reporting, as far as we know: the public handle, else the sign-in e-mail, else nothing. */
export function reporterName(handle: string | null | undefined, email: string | null | undefined): string {
  return handle || email || "";
}

export interface ReportContext {
  appVersion: string;
  os: string;
  language: string;
  handle: string;
}

export interface ReportInput {
  type: BugReportType;
  /** Sent exactly as typed: leading blanks can matter in a pasted stack trace. */
  description: string;
  context: ReportContext;
  /** The client log's export text, or null when the user left it out. */
  logs: string | null;
  screenshots: readonly File[];
}

export type ReportPart = readonly [name: string, value: string | File];

/** The form parts in the order the service reads them. */
export function reportParts(input: ReportInput): ReportPart[] {
  const { appVersion, os, language, handle } = input.context;
  const parts: ReportPart[] = [
    ["type", input.type],
    ["description", input.description],
    ["context", JSON.stringify({ appVersion, os, language, handle })],
  ];
  if (input.logs !== null) parts.push(["logs", input.logs]);
  for (const file of input.screenshots) parts.push(["screenshots", file]);
  return parts;
}

export function reportForm(input: ReportInput): FormData {
  const form = new FormData();
  for (const [name, value] of reportParts(input)) {
    if (typeof value === "string") form.append(name, value);
    else form.append(name, value, value.name);
  }
  return form;
}

/**
 * The moment the service allows the next report: an ISO 8601 text or
 * milliseconds since 1970. Anything else, or no value, names no time.
 */
export function parseRetryAfter(value: unknown): Date | null {
  let time: number;
  if (typeof value === "number") time = value;
  else if (typeof value === "string" && /^\d+$/.test(value.trim())) time = Number(value.trim());
  else if (typeof value === "string" && value.trim() !== "") time = Date.parse(value);
  else return null;
  const date = new Date(time);
  return Number.isNaN(date.getTime()) ? null : date;
}

export interface ReportOutcome {
  status: "sent" | "error" | "rate_limited";
  retryAfter: Date | null;
}

/**
 * Reads a refusal's body. A body that is not a JSON object counts as an
 * empty one, so a 429 without a readable body still reads as rate limited.
 */
export function rateLimitedOutcome(body: unknown): ReportOutcome {
  const retry = typeof body === "object" && body !== null && !Array.isArray(body) ? (body as Record<string, unknown>).retry_after : undefined;
  return { status: "rate_limited", retryAfter: parseRetryAfter(retry) };
}
