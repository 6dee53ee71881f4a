import { describe, expect, it, vi } from "vitest";
import { setCommunityConnection } from "./connection";
import { useCommunityStandIn, rpcRequests } from "./communityTestSupport";
import { fetchPagedRpc } from "./pagedRpc";

const stand = useCommunityStandIn();
const deaths = (n: number) => Array.from({ length: n }, (_, i) => ({ killed_by: `ENCOUNTER.E${i}`, death_count: 1 }));

describe("fetchPagedRpc", () => {
  // The count the service gives ends the read; a cap below the page asked for does not.
  it.each<[number, number, string[]]>([
    [999, 1000, ["?limit=1000&offset=0"]],
    [1000, 1000, ["?limit=1000&offset=0"]],
    [2500, 1000, ["?limit=1000&offset=0", "?limit=1000&offset=1000", "?limit=1000&offset=2000"]],
    [0, 1000, ["?limit=1000&offset=0"]],
    [1200, 500, ["?limit=1000&offset=0", "?limit=1000&offset=500", "?limit=1000&offset=1000"]],
  ])("reads %i rows under a cap of %i with the requests %j", async (count, cap, queries) => {
    const standIn = stand();
    standIn.setMaxRows(cap);
    standIn.procedureRows.get_community_death_stats.push(...deaths(count));
    expect(await fetchPagedRpc("get_community_death_stats", { p_game_mode: "standard" })).toEqual({ value: deaths(count), complete: true });
    const requests = rpcRequests(standIn, "get_community_death_stats");
    expect(requests.map((r) => r.query)).toEqual(queries);
    for (const r of requests) {
      expect(r.bodyText).toBe('{"p_game_mode":"standard"}');
      // Anonymous on every page: the publishable key, never a user's sign-in.
      expect(r.headers).toMatchObject({ apikey: standIn.key, authorization: `Bearer ${standIn.key}`, "content-type": "application/json", prefer: "count=exact" });
    }
  });

  it("reads on to an empty page when the service gives no count", async () => {
    const standIn = stand();
    standIn.setMaxRows(500);
    standIn.procedureRows.get_community_death_stats.push(...deaths(700));
    const original = globalThis.fetch;
    // A service that does not count answers "*" for the total.
    vi.spyOn(globalThis, "fetch").mockImplementation(async (input, init) => {
      const response = await original(input, init);
      const headers = new Headers(response.headers);
      headers.set("Content-Range", (headers.get("Content-Range") ?? "*").replace(/\/\d+$/, "/*"));
      return new Response(await response.text(), { status: response.status, headers });
    });
    expect((await fetchPagedRpc("get_community_death_stats", {})).value).toHaveLength(700);
    expect(rpcRequests(standIn, "get_community_death_stats").map((r) => r.query)).toEqual([
      "?limit=1000&offset=0",
      "?limit=1000&offset=500",
      "?limit=1000&offset=700",
    ]);
  });

  it.each<[string, unknown, string]>([
    ["a JSON error", { code: "57014", message: "canceling statement due to statement timeout" }, '{"code":"57014","message":"canceling statement due to statement timeout"}'],
    ["a body that is not JSON", "<html>upstream timed out</html>", "<html>upstream timed out</html>"],
  ])("keeps the 2000 rows before a failing third page answering %s, and logs the failure", async (_name, body, text) => {
    const standIn = stand();
    standIn.procedureRows.get_community_death_stats.push(...deaths(2600));
    standIn.failProcedurePage("get_community_death_stats", 2000, { status: 504, body });
    try {
      const read = await fetchPagedRpc("get_community_death_stats", {});
      expect(read.value).toHaveLength(2000);
      // Shown, but never kept as the figures.
      expect(read.complete).toBe(false);
      expect(console.error).toHaveBeenCalledWith("[Supabase]", "get_community_death_stats failed:", `get_community_death_stats HTTP 504: ${text}`);
      expect(rpcRequests(standIn, "get_community_death_stats")).toHaveLength(3);
    } finally {
      standIn.failProcedurePage("get_community_death_stats", 2000, null);
    }
  });

  it("logs a call the service does not know and answers no rows", async () => {
    expect(await fetchPagedRpc("get_community_deck_sizes", { p_ascension_min: 1 })).toEqual({ value: [], complete: false });
    expect(console.error).toHaveBeenCalledWith("[Supabase]", "get_community_deck_sizes failed:", expect.stringMatching(/^get_community_deck_sizes HTTP 404: .*PGRST202/));
  });

  it("answers nothing, at once, without a service", async () => {
    const standIn = stand();
    setCommunityConnection(null);
    try {
      expect(await fetchPagedRpc("get_relic_stats", {})).toEqual({ value: [], complete: false });
      expect(standIn.requests).toHaveLength(0);
    } finally {
      setCommunityConnection({ url: standIn.url, key: standIn.key });
    }
  });
});
