import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startServiceStandIn, type ServiceStandIn } from "./cloudTestSupport";

// The service tests are only as strict as this stand-in: it must refuse what the real service's contract does not offer.
describe("service stand-in", () => {
  let standIn: ServiceStandIn;
  beforeAll(async () => {
    standIn = await startServiceStandIn();
  });
  afterAll(() => standIn.close());

  const row = { user_id: "00000000-0000-0000-0000-000000000001", seed: "S", character: "C", start_time: 1, visibility: "public" };

  const WRONG_KEY = "sb_publishable_someOtherProjectsKey_00000000";

  it.each<[string, string, string, unknown, number, string]>([
    ["a foreign key", "GET", `/rest/v1/profiles?select=*&key=${WRONG_KEY}`, null, 401, "Invalid API key"],
    ["an unknown service path", "GET", "/storage/v1/object/x", null, 404, "No route"],
    ["an unknown table", "GET", "/rest/v1/notes?select=*", null, 404, "Could not find the table"],
    ["an operation the app never performs", "DELETE", "/rest/v1/runs?id=eq.1", null, 405, "not part of the service contract"],
    ["a filter other than equality", "GET", "/rest/v1/profiles?select=*&id=neq.1", null, 400, "only eq filters"],
    ["an unknown column", "POST", "/rest/v1/runs", { ...row, modifiers: [] }, 400, "Could not find the 'modifiers' column"],
    ["a value of the wrong type", "POST", "/rest/v1/runs", { ...row, start_time: "1" }, 400, "invalid input for runs.start_time"],
    ["a conflict target that is no constraint", "POST", "/rest/v1/runs?on_conflict=seed", row, 400, "ON CONFLICT"],
    ["an unknown procedure", "POST", "/rest/v1/rpc/recompute_everything", {}, 404, "Could not find the function"],
    ["a procedure with other arguments", "POST", "/rest/v1/rpc/process_run_upload", { run_id: 1 }, 404, "Could not find the function"],
    ["an auth grant outside the contract", "POST", "/auth/v1/token?grant_type=id_token", {}, 405, "grant_type=id_token"],
    ["an anonymous insert", "POST", "/rest/v1/runs", row, 403, "row-level security"],
  ])("refuses %s", async (_what, method, path, body, status, message) => {
    const apikey = path.includes(WRONG_KEY) ? WRONG_KEY : standIn.key;
    const response = await fetch(standIn.url + path, {
      method,
      headers: { apikey, Authorization: `Bearer ${standIn.key}`, "Content-Type": "application/json" },
      body: body === null ? undefined : JSON.stringify(body),
    });
    expect(response.status).toBe(status);
    expect(JSON.stringify(await response.json())).toContain(message);
  });
});
