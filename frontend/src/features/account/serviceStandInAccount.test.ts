import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { PASSWORD, startServiceStandIn, type ServiceStandIn } from "../cloud/cloudTestSupport";

// The account calls added to the stand-in must stay as narrow as the service's contract.
describe("service stand-in, account calls", () => {
  let standIn: ServiceStandIn;
  let token: string;
  let userId: string;
  beforeAll(async () => {
    standIn = await startServiceStandIn();
    userId = standIn.addUser({ email: "contract@example.com", password: PASSWORD });
    standIn.tables.profiles.push({ id: userId, handle: "Contract", upload_mode: "public", onboarding_completed: true });
    const response = await fetch(`${standIn.url}/auth/v1/token?grant_type=password`, {
      method: "POST",
      headers: { apikey: standIn.key, "Content-Type": "application/json" },
      body: JSON.stringify({ email: "contract@example.com", password: PASSWORD }),
    });
    token = ((await response.json()) as { access_token: string }).access_token;
  });
  afterAll(() => standIn.close());

  it.each<[string, string, string, unknown, number, string]>([
    ["a handle written past set_handle", "PATCH", "/rest/v1/profiles?id=eq.ID", { handle: "Sneaky" }, 405, "changing profiles.handle"],
    ["an update without a filter", "PATCH", "/rest/v1/runs", { visibility: "private" }, 405, "every row"],
    ["an unknown upload mode", "PATCH", "/rest/v1/profiles?id=eq.ID", { upload_mode: "secret" }, 400, "may not be"],
    ["an order on an unknown column", "GET", "/rest/v1/runs?select=id&user_id=eq.ID&order=nope.desc", null, 400, "column runs.nope does not exist"],
    ["a code of another type", "POST", "/auth/v1/verify", { email: "contract@example.com", token: "1", type: "magiclink" }, 405, "type magiclink"],
    ["a profile change other than the password", "PUT", "/auth/v1/user", { email: "other@example.com" }, 405, "changing email"],
    ["a PKCE exchange with a made-up code", "POST", "/auth/v1/token?grant_type=pkce", { auth_code: "x", code_verifier: "y" }, 404, "flow state"],
    ["set_handle with other arguments", "POST", "/rest/v1/rpc/set_handle", { handle: "x" }, 404, "Could not find the function"],
  ])("refuses %s", async (_what, method, path, body, status, message) => {
    const response = await fetch(standIn.url + path.replace("ID", userId), {
      method,
      headers: { apikey: standIn.key, Authorization: `Bearer ${token}`, "Content-Type": "application/json" },
      body: body === null ? undefined : JSON.stringify(body),
    });
    expect(response.status).toBe(status);
    expect(JSON.stringify(await response.json())).toContain(message);
  });

  it("refuses a consent address built without PKCE", () => {
    expect(() => standIn.consent(`${standIn.url}/auth/v1/authorize?provider=google&redirect_to=http://localhost:17170`, "a@b.co")).toThrow(/PKCE/);
  });
});
