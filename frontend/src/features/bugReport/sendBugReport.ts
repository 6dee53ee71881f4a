import { serviceLog, type ServiceClient } from "../cloud";
import { rateLimitedOutcome, reportForm, REPORT_BUG_FUNCTION, type ReportInput, type ReportOutcome } from "./bugReport";

const TOO_MANY_REQUESTS = 429;

interface ErrorResponse {
  status: number;
  json(): Promise<unknown>;
}

/** The library attaches the function's own response to an error status; network failures carry none. */
function errorResponse(error: unknown): ErrorResponse | null {
  const context = (error as { context?: unknown } | null)?.context;
  if (typeof context !== "object" || context === null) return null;
  const candidate = context as Partial<ErrorResponse>;
  return typeof candidate.status === "number" && typeof candidate.json === "function" ? (candidate as ErrorResponse) : null;
}

/** One call of the service function per report. Never throws: every failure is an outcome. */
export async function sendBugReport(client: ServiceClient, input: ReportInput): Promise<ReportOutcome> {
  try {
    const { error } = await client.functions.invoke(REPORT_BUG_FUNCTION, { body: reportForm(input) });
    if (!error) return { status: "sent", retryAfter: null };
    const response = errorResponse(error);
    if (response?.status === TOO_MANY_REQUESTS) {
      const body: unknown = await response.json().catch(() => ({}));
      return rateLimitedOutcome(body);
    }
    serviceLog.error("Bug report failed:", response ? `HTTP ${response.status}` : "", error instanceof Error ? error.message : String(error));
    return { status: "error", retryAfter: null };
  } catch (err) {
    serviceLog.error("Bug report failed:", err instanceof Error ? err.message : String(err));
    return { status: "error", retryAfter: null };
  }
}
