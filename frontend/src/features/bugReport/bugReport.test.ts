import { describe, expect, it } from "vitest";
import {
  canSendReport,
  isReportTooLarge,
  MAX_SCREENSHOT_BYTES,
  parseRetryAfter,
  rateLimitedOutcome,
  reporterName,
  reportForm,
  reportParts,
  type BugReportStatus,
  type ReportInput,
} from "./bugReport";

const MAX = MAX_SCREENSHOT_BYTES;

describe("screenshot size cap", () => {
  it("is 25 MiB", () => expect(MAX).toBe(26_214_400));

  it.each([
    ["nothing attached", [], false],
    ["one file of exactly the cap", [MAX], false],
    ["one file a byte over", [MAX + 1], true],
    ["two halves summing to the cap", [MAX / 2, MAX / 2], false],
    ["two files a byte over together, each far under", [MAX / 2, MAX / 2 + 1], true],
    ["the same 13 MiB image attached twice counts twice", [13 * 1024 * 1024, 13 * 1024 * 1024], true],
  ])("%s", (_name, sizes, tooLarge) => {
    expect(isReportTooLarge(sizes.map((size) => ({ size })))).toBe(tooLarge);
  });
});

describe("when a report may be sent", () => {
  it.each<[string, string, boolean, BugReportStatus, boolean]>([
    ["a fresh report", "It crashed", false, null, true],
    ["blanks only", " \n\t ", false, null, false],
    ["an empty description", "", false, null, false],
    ["surrounding blanks around text", "  x  ", false, null, true],
    ["too large", "It crashed", true, null, false],
    ["while sending", "It crashed", false, "sending", false],
    ["after a failure, to retry", "It crashed", false, "error", true],
    ["after a refusal for too many reports", "It crashed", false, "rate_limited", false],
    ["after it was sent", "It crashed", false, "sent", false],
  ])("%s", (_name, description, tooLarge, status, allowed) => {
    expect(canSendReport(description, tooLarge, status)).toBe(allowed);
  });
});

describe("reporter", () => {
  it.each([
    ["the handle first", "ironclad", "me@example.com", "ironclad"],
    ["the e-mail without a handle", null, "me@example.com", "me@example.com"],
    ["the e-mail when the handle is empty", "", "me@example.com", "me@example.com"],
    ["nothing when signed out", undefined, undefined, ""],
  ])("%s", (_name, handle, email, expected) => {
    expect(reporterName(handle, email)).toBe(expected);
  });
});

describe("report form", () => {
  const shot = (name: string, bytes: number[]) => new File([new Uint8Array(bytes)], name, { type: "image/png" });
  const a = shot("a.png", [1, 2]);
  const b = shot("b.png", [3]);
  const base: ReportInput = {
    type: "crash",
    description: "  stack:\n  at x  ",
    context: { appVersion: "0.72.3", os: "Mozilla/5.0", language: "fr", handle: "" },
    logs: null,
    screenshots: [],
  };
  const CONTEXT = '{"appVersion":"0.72.3","os":"Mozilla/5.0","language":"fr","handle":""}';

  // Files compare by name: two File objects look alike to a deep equality.
  const shown = (parts: readonly (readonly [string, string | File])[]) =>
    parts.map(([name, value]) => [name, typeof value === "string" ? value : `file ${value.name}`]);

  it.each<[string, Partial<ReportInput>, [string, string | File][]]>([
    [
      "without logs or screenshots: only the three fixed parts, description untrimmed",
      {},
      [
        ["type", "crash"],
        ["description", "  stack:\n  at x  "],
        ["context", CONTEXT],
      ],
    ],
    [
      "an empty log still goes as its export text",
      { logs: "No logs recorded." },
      [
        ["type", "crash"],
        ["description", "  stack:\n  at x  "],
        ["context", CONTEXT],
        ["logs", "No logs recorded."],
      ],
    ],
    [
      "screenshots last, in the order attached, repeats kept",
      { logs: "[t] ERROR [Global] boom", screenshots: [b, a, b] },
      [
        ["type", "crash"],
        ["description", "  stack:\n  at x  "],
        ["context", CONTEXT],
        ["logs", "[t] ERROR [Global] boom"],
        ["screenshots", b],
        ["screenshots", a],
        ["screenshots", b],
      ],
    ],
  ])("%s", (_name, change, expected) => {
    expect(shown(reportParts({ ...base, ...change }))).toEqual(shown(expected));
  });

  it("keeps the context's members in a fixed order whatever order they were given in", () => {
    const [, , context] = reportParts({ ...base, context: { handle: "h", language: "de", os: "o", appVersion: "" } });
    expect(context?.[1]).toBe('{"appVersion":"","os":"o","language":"de","handle":"h"}');
  });

  it("carries each screenshot under its own file name", () => {
    const form = reportForm({ ...base, screenshots: [a, b] });
    const files = form.getAll("screenshots") as File[];
    expect(files.map((f) => [f.name, f.size])).toEqual([
      ["a.png", 2],
      ["b.png", 1],
    ]);
    expect([...form.keys()]).toEqual(["type", "description", "context", "screenshots", "screenshots"]);
  });
});

describe("reading a refusal", () => {
  const at = Date.UTC(2026, 2, 24, 10, 15, 30);

  it.each<[string, unknown, number | null]>([
    ["an ISO 8601 time", "2026-03-24T10:15:30.000Z", at],
    ["milliseconds since 1970", at, at],
    ["milliseconds as text", String(at), at],
    ["an unreadable text", "soon", null],
    ["an empty text", "", null],
    ["no value", undefined, null],
    ["a value of another kind", { at }, null],
  ])("retry time from %s", (_name, value, expected) => {
    expect(parseRetryAfter(value)?.getTime() ?? null).toBe(expected);
  });

  it.each<[string, unknown, number | null]>([
    ["a body naming the time", { retry_after: "2026-03-24T10:15:30Z" }, at],
    ["a body without it", { error: "slow down" }, null],
    ["no body", null, null],
    ["a body that is not an object", "Too Many Requests", null],
    ["a list", [{ retry_after: at }], null],
  ])("%s is still rate limited", (_name, body, expected) => {
    const outcome = rateLimitedOutcome(body);
    expect(outcome.status).toBe("rate_limited");
    expect(outcome.retryAfter?.getTime() ?? null).toBe(expected);
  });
});
