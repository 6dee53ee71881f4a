// The stand-in's "report-bug" must refuse what the real function would not
// read, or the dialog's tests could pass while sending the wrong shape.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startServiceStandIn, type ServiceStandIn } from "../../../test-support/serviceStandIn.mjs";

let standIn: ServiceStandIn;
beforeAll(async () => {
  standIn = await startServiceStandIn();
});
afterAll(() => standIn.close());

const CONTEXT = JSON.stringify({ appVersion: "1.0.0", os: "ua", language: "en", handle: "" });

function form(parts: [string, string][]): FormData {
  const body = new FormData();
  for (const [name, value] of parts) body.append(name, value);
  return body;
}

const TYPE: [string, string] = ["type", "crash"];
const DESCRIPTION: [string, string] = ["description", "It crashed"];
const CONTEXT_PART: [string, string] = ["context", CONTEXT];
const VALID: [string, string][] = [TYPE, DESCRIPTION, CONTEXT_PART, ["logs", "No logs recorded."]];

async function call(body: BodyInit, { name = "report-bug", method = "POST", apikey = standIn.key } = {}) {
  const response = await fetch(`${standIn.url}/functions/v1/${name}`, {
    method,
    headers: { apikey, Authorization: `Bearer ${standIn.key}` },
    body: method === "GET" ? undefined : body,
  });
  return { status: response.status, text: await response.text() };
}

describe("stand-in report-bug", () => {
  it("accepts a well-formed report and answers as the test asked", async () => {
    standIn.answerBugReports(429, { retry_after: "2026-03-24T10:15:30Z" });
    expect(await call(form(VALID))).toEqual({ status: 429, text: '{"retry_after":"2026-03-24T10:15:30Z"}' });
    standIn.answerBugReports(200, { success: true });
    expect((await call(form(VALID.slice(0, 3)))).status).toBe(200);
    expect(standIn.bugReports.map((r) => r.logs ?? null)).toEqual(["No logs recorded.", null]);
  });

  it.each<[string, () => BodyInit, { name?: string; method?: string; apikey?: string }, number, string]>([
    ["a JSON body", () => JSON.stringify({ type: "crash" }), {}, 400, "multipart"],
    ["parts out of order", () => form([DESCRIPTION, TYPE, CONTEXT_PART]), {}, 400, "form parts"],
    ["an unknown part", () => form([...VALID, ["extra", "x"]]), {}, 400, "form parts"],
    ["an unknown kind", () => form([["type", "bug"], DESCRIPTION, CONTEXT_PART]), {}, 400, "unknown report type"],
    ["a blank description", () => form([TYPE, ["description", "  "], CONTEXT_PART]), {}, 400, "description"],
    ["a context missing a member", () => form([TYPE, DESCRIPTION, ["context", '{"appVersion":"","os":"","language":"en"}']]), {}, 400, "context"],
    ["a context member that is not text", () => form([TYPE, DESCRIPTION, ["context", '{"appVersion":1,"os":"","language":"en","handle":""}']]), {}, 400, "context"],
    ["a screenshot sent as text", () => form([...VALID, ["screenshots", "a.png"]]), {}, 400, "file parts"],
    ["another function", () => form(VALID), { name: "report-bugs" }, 404, "No function"],
    ["a GET", () => form(VALID), { method: "GET" }, 405, "not part of the service contract"],
    ["a wrong key", () => form(VALID), { apikey: "nope" }, 401, "Invalid API key"],
  ])("refuses %s", async (_name, body, options, status, message) => {
    const answer = await call(body(), options);
    expect(answer.status).toBe(status);
    expect(answer.text).toContain(message);
  });
});
