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
    ["an unknown filter operator", "GET", "/rest/v1/profiles?select=*&handle=like.a*", null, 400, "failed to parse filter"],
    ["an unknown column", "POST", "/rest/v1/runs", { ...row, modifiers: [] }, 400, "Could not find the 'modifiers' column"],
    ["a value of the wrong type", "POST", "/rest/v1/runs", { ...row, start_time: "1" }, 400, "invalid input for runs.start_time"],
    ["a conflict target that is no constraint", "POST", "/rest/v1/runs?on_conflict=seed", row, 400, "ON CONFLICT"],
    ["an unknown procedure", "POST", "/rest/v1/rpc/recompute_everything", {}, 404, "Could not find the function"],
    ["a procedure with other arguments", "POST", "/rest/v1/rpc/process_run_upload", { run_id: 1 }, 404, "Could not find the function"],
    ["an auth grant outside the contract", "POST", "/auth/v1/token?grant_type=id_token", {}, 405, "grant_type=id_token"],
    ["an anonymous insert", "POST", "/rest/v1/runs", row, 403, "row-level security"],
    ["an unknown column in a filter", "GET", "/rest/v1/community_winrates?wins_total=gt.1", null, 400, "column community_winrates.wins_total does not exist"],
    ["an unknown column in a column list", "GET", "/rest/v1/community_death_hp?select=final_hp", null, 400, "column community_death_hp.final_hp does not exist"],
    ["an embedded or aliased column", "GET", "/rest/v1/community_winrates?select=w:wins", null, 400, "failed to parse select"],
    ["a logical filter tree", "GET", "/rest/v1/community_winrates?or=(wins.gt.1,losses.gt.1)", null, 400, "failed to parse filter"],
    ["a text value for a number column", "GET", "/rest/v1/community_winrates?ascension=gte.high", null, 400, "invalid input syntax for type integer"],
    ["is with a value other than null, true or false", "GET", "/rest/v1/runs?notes=is.empty", null, 400, "failed to parse filter"],
    ["an order term without a column", "GET", "/rest/v1/community_winrates?order=.asc", null, 400, "failed to parse order"],
    ["a write to a community table", "POST", "/rest/v1/community_overview", { total_runs: 1 }, 401, "permission denied"],
    ["a range whose ends are swapped", "GET", "/rest/v1/community_winrates", "range:5-2", 416, "Requested range not satisfiable"],
    ["an argument a community procedure does not take", "POST", "/rest/v1/rpc/get_community_deck_sizes", { p_ascension_min: 0 }, 404, "Could not find the function public.get_community_deck_sizes(p_ascension_min)"],
    ["a bound sent as text", "POST", "/rest/v1/rpc/get_relic_stats", { p_ascension_min: "3" }, 400, "p_ascension_min"],
    ["a player count other than solo or multi", "POST", "/rest/v1/rpc/get_relic_stats", { p_player_count_mode: "duo" }, 400, "p_player_count_mode"],
    ["a filter on a procedure's rows", "POST", "/rest/v1/rpc/get_relic_stats?character=eq.X", {}, 405, "on a procedure"],
  ])("refuses %s", async (_what, method, path, body, status, message) => {
    const apikey = path.includes(WRONG_KEY) ? WRONG_KEY : standIn.key;
    // A body "range:a-b" stands for a Range header on a read.
    const range = typeof body === "string" ? body.slice("range:".length) : null;
    const response = await fetch(standIn.url + path, {
      method,
      headers: { apikey, Authorization: `Bearer ${standIn.key}`, "Content-Type": "application/json", ...(range ? { Range: range } : {}) },
      body: body === null || range ? undefined : JSON.stringify(body),
    });
    expect(response.status).toBe(status);
    expect(JSON.stringify(await response.json())).toContain(message);
  });
});
