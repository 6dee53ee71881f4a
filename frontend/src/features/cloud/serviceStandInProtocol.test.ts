import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { createCommunityClient, type ServiceClient } from "./clients";
import { addUserWithProfile, disposeClients, newClient, PASSWORD, signIn, startServiceStandIn, type ServiceStandIn } from "./cloudTestSupport";

// What the clients rely on in the service's protocol, so a client that silently expects
// more (everything in one answer, a filter the service does not apply) fails here first.
let standIn: ServiceStandIn;
let community: ServiceClient;
beforeAll(async () => {
  standIn = await startServiceStandIn();
  community = createCommunityClient({ url: standIn.url, key: standIn.key });
});
afterAll(() => standIn.close());
beforeEach(() => {
  standIn.setMaxRows(1000);
  standIn.requests.length = 0;
});

const W = (id: number, row: Record<string, unknown>) => ({ build_id: `b${id}`, total_runs: id, ...row });
const WINRATES = [
  W(1, { character: "CHARACTER.IRONCLAD", ascension: 0, game_mode: "standard", player_count: 1 }),
  W(2, { character: "CHARACTER.SILENT", ascension: 5, game_mode: "daily", player_count: 2 }),
  W(3, { character: "CHARACTER.IRONCLAD", ascension: 10, game_mode: null, player_count: 3 }),
  W(4, { character: "CHARACTER.DEFECT", ascension: 5, game_mode: "standard", player_count: 1 }),
];

describe("community tables", () => {
  beforeAll(() => standIn.seedTable("community_winrates", WINRATES));

  type Query = ReturnType<ReturnType<ServiceClient["from"]>["select"]>;
  it.each<[string, (q: Query) => Query, number[]]>([
    ["eq", (q) => q.eq("character", "CHARACTER.IRONCLAD"), [1, 3]],
    ["neq never matches a null", (q) => q.neq("game_mode", "daily"), [1, 4]],
    ["gt", (q) => q.gt("player_count", 1), [2, 3]],
    ["gte and lte together", (q) => q.gte("ascension", 5).lte("ascension", 5), [2, 4]],
    ["lt", (q) => q.lt("ascension", 5), [1]],
    ["in", (q) => q.in("character", ["CHARACTER.SILENT", "CHARACTER.DEFECT"]), [2, 4]],
    ["is null", (q) => q.is("game_mode", null), [3]],
    ["not is null", (q) => q.not("game_mode", "is", null), [1, 2, 4]],
  ])("reads anonymously with the filter %s", async (_name, narrow, totals) => {
    const { data, error } = await narrow(community.from("community_winrates").select("total_runs, character"));
    expect(error).toBeNull();
    // No order was asked for, so the rows may come in any.
    expect((data as { total_runs: number }[]).map((r) => r.total_runs).sort((a, b) => a - b)).toEqual(totals);
    expect(Object.keys((data as object[])[0]!)).toEqual(["total_runs", "character"]);
  });

  it("orders by several columns, nulls last ascending and first descending", async () => {
    const { data } = await community.from("community_winrates").select("total_runs").order("ascension", { ascending: false }).order("game_mode");
    expect(data!.map((r) => r.total_runs)).toEqual([3, 2, 4, 1]);
    const nulls = await community.from("community_winrates").select("total_runs").order("game_mode", { ascending: false }).order("total_runs");
    expect(nulls.data!.map((r) => r.total_runs)).toEqual([3, 1, 4, 2]);
  });

  it("hands out rows an order leaves tied in no fixed order, so pages over ties skip and repeat rows", async () => {
    // Ironclad's rows 1 and 3 tie on the character.
    const byCharacter = async (from: number, to: number) =>
      (await community.from("community_winrates").select("total_runs").order("character").range(from, to)).data!.map((r) => r.total_runs);
    expect(await byCharacter(0, 3)).toEqual([4, 3, 1, 2]);
    standIn.setMaxRows(2);
    const paged = [...(await byCharacter(0, 1)), ...(await byCharacter(2, 3))];
    expect(paged).toEqual([4, 3, 3, 2]);
    // Ordered totally, the pages join up.
    const total = async (from: number, to: number) =>
      (await community.from("community_winrates").select("total_runs").order("character").order("build_id").range(from, to)).data!.map((r) => r.total_runs);
    expect([...(await total(0, 1)), ...(await total(2, 3))]).toEqual([4, 1, 3, 2]);
  });

  it("cuts every answer at the row cap, whatever range was asked", async () => {
    standIn.setMaxRows(3);
    const all = await community.from("community_winrates").select("total_runs").order("total_runs");
    expect(all.data!.map((r) => r.total_runs)).toEqual([1, 2, 3]);
    const ranged = await community.from("community_winrates").select("total_runs").order("total_runs").range(1, 100);
    expect(ranged.data!.map((r) => r.total_runs)).toEqual([2, 3, 4]);
  });

  const read = (query: string, headers: Record<string, string> = {}) =>
    fetch(`${standIn.url}/rest/v1/community_winrates?select=total_runs&order=total_runs${query}`, { headers: { apikey: standIn.key, ...headers } });

  it.each<[string, string, Record<string, string>, number, string, number[]]>([
    ["limit and offset", "&limit=2&offset=1", {}, 200, "1-2/*", [2, 3]],
    ["a Range header", "", { Range: "2-" }, 200, "2-3/*", [3, 4]],
    ["both, intersected", "&offset=1", { Range: "0-1" }, 200, "1-1/*", [2]],
    ["a count with a partial answer", "&limit=2", { Prefer: "count=exact" }, 206, "0-1/4", [1, 2]],
    ["a count with the whole table", "", { Prefer: "count=exact" }, 200, "0-3/4", [1, 2, 3, 4]],
    ["an offset past the end without a count", "&offset=9", {}, 200, "*/*", []],
  ])("answers %s with its status and Content-Range", async (_name, query, headers, status, contentRange, totals) => {
    const response = await read(query, headers);
    expect(response.status).toBe(status);
    expect(response.headers.get("content-range")).toBe(contentRange);
    expect(((await response.json()) as { total_runs: number }[]).map((r) => r.total_runs)).toEqual(totals);
  });

  it("refuses an offset past the end when a count was asked", async () => {
    const response = await read("&offset=9", { Prefer: "count=exact" });
    expect(response.status).toBe(416);
    expect(await response.json()).toMatchObject({ code: "PGRST103", details: "An offset of 9 was requested, but there are only 4 rows." });
  });

  it("answers the metadata row as one object, and no object when there is none", async () => {
    standIn.setStatsMetadata({ last_refreshed_at: "2026-03-01T10:00:00Z", total_runs: 9, total_contributors: 2 });
    const one = await community.from("community_stats_metadata").select("last_refreshed_at, total_runs, total_contributors").eq("id", 1).single();
    expect(one.data).toEqual({ last_refreshed_at: "2026-03-01T10:00:00Z", total_runs: 9, total_contributors: 2 });
    standIn.setStatsMetadata(null);
    const none = await community.from("community_stats_metadata").select("total_runs").eq("id", 1).single();
    expect(none.error).toMatchObject({ code: "PGRST116" });
  });

  it("checks seeds against the columns", () => {
    expect(() => standIn.seedTable("community_hp_by_act", [{ act: 1 }])).toThrow(/unknown column "act"/);
    expect(() => standIn.seedTable("community_daily_stats", [{ day: "yesterday" }])).toThrow(/date/);
  });
});

describe("community procedures", () => {
  const relic = (n: number, row: Record<string, unknown> = {}) => ({ relic_id: `R${n}`, ...row });

  it("narrows by the arguments given, ignores null ones and pages like a table, by query or Range header", async () => {
    standIn.procedureRows.get_relic_stats.push(
      relic(1, { character: "CHARACTER.IRONCLAD", ascension: 3, player_count: 1 }),
      relic(2, { character: "CHARACTER.SILENT", ascension: 8, player_count: 2 }),
      relic(3, { character: "CHARACTER.IRONCLAD", ascension: 8, player_count: 4 }),
      relic(4),
    );
    const ids = (data: unknown) => (data as { relic_id: string }[]).map((r) => r.relic_id);
    const narrowed = await community.rpc("get_relic_stats", { p_character: "CHARACTER.IRONCLAD", p_ascension_min: 5, p_player_count_mode: "multi" });
    expect(ids(narrowed.data)).toEqual(["R3", "R4"]);
    const unfiltered = await community.rpc("get_relic_stats", { p_character: null, p_game_mode: null });
    expect(ids(unfiltered.data)).toEqual(["R1", "R2", "R3", "R4"]);

    standIn.setMaxRows(3);
    const first = await fetch(`${standIn.url}/rest/v1/rpc/get_relic_stats?limit=1000&offset=0`, {
      method: "POST",
      headers: { apikey: standIn.key, "Content-Type": "application/json" },
      body: "{}",
    });
    expect(first.headers.get("content-range")).toBe("0-2/*");
    expect(ids(await first.json())).toEqual(["R1", "R2", "R3"]);
    expect(ids((await community.rpc("get_relic_stats", {}).range(3, 5)).data)).toEqual(["R4"]);
    const ranged = await fetch(`${standIn.url}/rest/v1/rpc/get_relic_stats`, {
      method: "POST",
      headers: { apikey: standIn.key, "Content-Type": "application/json", Range: "1-2" },
      body: "{}",
    });
    expect(ranged.headers.get("content-range")).toBe("1-2/*");
    expect(ids(await ranged.json())).toEqual(["R2", "R3"]);
  });

  it("answers the streaks as one object over the matching players", async () => {
    standIn.procedureRows.get_community_streaks.push(
      { character: "CHARACTER.SILENT", best_win_streak: 2 },
      { character: "CHARACTER.SILENT", best_win_streak: 6 },
      { character: "CHARACTER.DEFECT", best_win_streak: 9 },
    );
    const args = { p_character: "CHARACTER.SILENT", p_game_mode: null, p_player_count_mode: null, p_ascension_min: null, p_ascension_max: null };
    expect((await community.rpc("get_community_streaks", args)).data).toEqual({ avg: 4, max: 6 });
  });

  it.each<[string, unknown, string]>([
    ["a JSON error", { message: "canceling statement due to statement timeout", code: "57014" }, "application/json"],
    ["a body that is not JSON", "<html>502 Bad Gateway</html>", "text/plain"],
  ])("fails the chosen page with %s", async (_name, body, contentType) => {
    standIn.failProcedurePage("get_community_death_stats", 2000, { status: 502, body });
    const page = (offset: number) =>
      fetch(`${standIn.url}/rest/v1/rpc/get_community_death_stats?limit=1000&offset=${offset}`, {
        method: "POST",
        headers: { apikey: standIn.key, "Content-Type": "application/json" },
        body: "{}",
      });
    expect((await page(1000)).status).toBe(200);
    const failed = await page(2000);
    expect(failed.status).toBe(502);
    expect(failed.headers.get("content-type")).toBe(contentType);
    expect(await failed.text()).toBe(typeof body === "string" ? body : JSON.stringify(body));
    standIn.failProcedurePage("get_community_death_stats", 2000, null);
    expect((await page(2000)).status).toBe(200);
  });
});

describe("auth", () => {
  beforeEach(() => localStorage.clear());
  afterEach(() => disposeClients());

  it("answers a sign-up of a registered address with a user without identities and mails nothing", async () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    addUserWithProfile(standIn, "taken@example.com");
    const mailed = standIn.outbox.length;
    const { data, error } = await newClient(standIn).auth.signUp({ email: "taken@example.com", password: "another password" });
    expect(error).toBeNull();
    expect(data.session).toBeNull();
    expect(data.user?.identities).toEqual([]);
    expect(standIn.outbox).toHaveLength(mailed);
    // The account is untouched: its own password still signs in.
    expect((await newClient(standIn).auth.signInWithPassword({ email: "taken@example.com", password: PASSWORD })).error).toBeNull();
  });

  it("lets access tokens expire, so the client refreshes before its next call", async () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const userId = addUserWithProfile(standIn, "short@example.com");
    standIn.setAccessTokenLifetime(1);
    try {
      const client = await signIn(standIn, "short@example.com");
      const first = (await client.auth.getSession()).data.session!.access_token;
      await new Promise((r) => setTimeout(r, 1100));
      const stale = await fetch(`${standIn.url}/rest/v1/profiles?select=id`, { headers: { apikey: standIn.key, Authorization: `Bearer ${first}` } });
      expect(stale.status).toBe(401);
      expect(await stale.json()).toMatchObject({ code: "PGRST303", message: "JWT expired" });

      const { data, error } = await client.from("profiles").select("id").single();
      expect(error).toBeNull();
      expect(data).toEqual({ id: userId });
      expect(standIn.requests.some((r) => r.path === "/auth/v1/token" && r.query === "?grant_type=refresh_token")).toBe(true);
    } finally {
      standIn.setAccessTokenLifetime(3600);
    }
  });
});

describe("browser requests", () => {
  it("grants a preflight the headers it asks for, by name (a browser that follows the rules reads no wildcard as covering Authorization)", async () => {
    const response = await fetch(`${standIn.url}/rest/v1/community_winrates`, {
      method: "OPTIONS",
      headers: { Origin: "http://127.0.0.1:1420", "Access-Control-Request-Method": "GET", "Access-Control-Request-Headers": "authorization, apikey, x-client-info" },
    });
    expect(response.ok).toBe(true);
    expect(response.headers.get("access-control-allow-headers")).toBe("authorization, apikey, x-client-info");
    expect(response.headers.get("access-control-allow-origin")).toBe("*");
    expect(response.headers.get("access-control-expose-headers")).toContain("Content-Range");
  });
});
