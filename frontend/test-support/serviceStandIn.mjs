// A stand-in for the hosted service, so the real supabase-js client can be
// exercised without the real service. It speaks the service's HTTP protocol
// on 127.0.0.1 for exactly the calls the frontend makes (auth, the REST tables,
// the remote procedures, the "report-bug" function) with the real layer's
// paging, row cap and error forms, and answers everything else with a 4xx that
// says why, so a call that drifts outside the contract fails loudly instead of
// passing silently. The areas live in ./standIn/.
//
//   node test-support/serviceStandIn.mjs [port]   runs one with a demo user
import { createServer } from "node:http";
import { pathToFileURL } from "node:url";
import { createAuth } from "./standIn/auth.mjs";
import { HttpError } from "./standIn/errors.mjs";
import { createFunctions } from "./standIn/functions.mjs";
import { COMMUNITY_PROCEDURES, createProcedures } from "./standIn/procedures.mjs";
import { TABLES } from "./standIn/schema.mjs";
import { createTables } from "./standIn/tables.mjs";

export const STAND_IN_KEY = "sb_publishable_standInKeyForLocalTests_0000000";

/** The real service hands out at most this many rows per answer. */
export const DEFAULT_MAX_ROWS = 1000;

// The service answers pages of any origin, and lets them read the headers the client
// library reads: the row range of a read, and the auth layer's API version, which says
// whether its error bodies carry their code as "code".
const CORS = {
  "Access-Control-Allow-Origin": "*",
  "Access-Control-Expose-Headers": "Content-Range, X-Supabase-Api-Version",
};

/**
 * The answer to a browser's preflight. The service grants the request headers the
 * preflight names, as they are: a "*" would not do, since a wildcard never covers
 * Authorization, which the client sends on every call.
 */
function preflightHeaders(req) {
  const asked = req.headers["access-control-request-headers"];
  return {
    ...CORS,
    "Access-Control-Allow-Methods": "GET, HEAD, POST, PATCH, DELETE, OPTIONS",
    ...(asked ? { "Access-Control-Allow-Headers": asked, Vary: "Access-Control-Request-Headers" } : {}),
  };
}

/** A canned answer as the routes give theirs: [status, body, headers]. */
const canned = ({ status, body = null }) => [status, body, {}];

/**
 * Starts a stand-in on 127.0.0.1 (port 0 picks a free one). Tests seed and
 * inspect its state directly (`tables`, `procedureRows`, `processed`,
 * `requests`) or through the helpers below.
 */
export async function startServiceStandIn({ key = STAND_IN_KEY, port = 0, maxRows = DEFAULT_MAX_ROWS, accessTokenSeconds } = {}) {
  const tables = Object.fromEntries(Object.keys(TABLES).map((name) => [name, []]));
  const procedureRows = Object.fromEntries(Object.keys(COMMUNITY_PROCEDURES).map((name) => [name, []]));
  const limits = { maxRows };
  const processed = [];
  const requests = [];
  const bugReports = [];
  // Seeded by tests: per lower-cased handle { has_iron_will_win }, and the community row { total_players, <title id>: holders }.
  const titleStats = { players: {}, global: null };
  const failing = new Map(); // procedure -> error message
  const procedureFailures = new Map(); // "procedure offset" -> canned answer
  const tableFailures = new Map(); // "table offset" -> canned answer
  // Every n-th answer of a community read fails, as a flaky service's would.
  const flaky = { every: 0, answer: null, seen: 0 };
  const flakyFailure = () => {
    if (flaky.every <= 0) return null;
    flaky.seen += 1;
    return flaky.seen % flaky.every === 0 ? flaky.answer : null;
  };
  let bugReportAnswer = { status: 200, body: { success: true } };
  const holds = new Set(); // requests kept waiting until a test releases them
  let url = "";

  const auth = createAuth({ key, tables, baseUrl: () => url, accessTokenSeconds });
  const caller = (req) => auth.caller(req);
  const tableArea = createTables({ tables, caller, limits, failures: tableFailures, flakyFailure });
  const procedures = createProcedures({
    tables,
    auth,
    caller,
    limits,
    seeded: procedureRows,
    failures: procedureFailures,
    flakyFailure,
    failing,
    titleStats,
    processed,
  });
  const functions = createFunctions({ key, caller, bugReports, answer: () => bugReportAnswer });

  function route(req, address, body) {
    if (req.headers.apikey !== key) throw new HttpError(401, { message: "Invalid API key", hint: "Double check your Supabase `anon` or `service_role` API key." });
    const path = address.pathname;
    if (path.startsWith("/auth/v1/")) return auth.route(req, path.slice("/auth/v1".length), address.searchParams, body);
    if (path.startsWith("/rest/v1/rpc/")) return procedures.route(req, path.slice("/rest/v1/rpc/".length), address.searchParams, body);
    if (path.startsWith("/rest/v1/")) return tableArea.route(req, path.slice("/rest/v1/".length), address.searchParams, body);
    throw new HttpError(404, { message: `No route ${req.method} ${path} in the service contract` });
  }

  async function answer(req, address, raw, bodyText) {
    if (address.pathname.startsWith("/functions/v1/")) return functions.route(req, address.pathname.slice("/functions/v1/".length), raw);
    let body = null;
    if (bodyText !== "") {
      try {
        body = JSON.parse(bodyText);
      } catch {
        throw new HttpError(400, { code: "PGRST102", details: null, hint: null, message: "Request body is not valid JSON" });
      }
    }
    return route(req, address, body);
  }

  const server = createServer((req, res) => {
    const chunks = [];
    req.on("data", (c) => chunks.push(c));
    req.on("end", async () => {
      const address = new URL(req.url ?? "/", "http://127.0.0.1");
      const raw = Buffer.concat(chunks);
      const bodyText = raw.toString("utf8");
      if (req.method === "OPTIONS") {
        res.writeHead(204, preflightHeaders(req)).end();
        return;
      }
      const headers = Object.fromEntries(Object.entries(req.headers).map(([k, v]) => [k, Array.isArray(v) ? v.join(", ") : String(v)]));
      const record = { method: req.method, path: address.pathname, query: address.search, headers, bodyText };
      requests.push(record);
      for (const hold of holds) {
        if (!hold.match(record)) continue;
        hold.arrived();
        await hold.gate;
      }
      let status;
      let out;
      let extra = {};
      try {
        [status, out, extra = {}] = await answer(req, address, raw, bodyText);
      } catch (err) {
        // A fault of the stand-in itself still answers, so the test fails on it rather than hanging.
        [status, out] = err instanceof HttpError ? [err.status, err.body] : [500, { message: `stand-in fault: ${String(err)}` }];
      }
      const sent = { ...CORS, "X-Supabase-Api-Version": "2024-01-01", ...extra };
      if (out === null || req.method === "HEAD") {
        res.writeHead(status, sent).end();
      } else if (typeof out === "string") {
        res.writeHead(status, { ...sent, "Content-Type": "text/plain" }).end(out);
      } else {
        res.writeHead(status, { ...sent, "Content-Type": "application/json" }).end(JSON.stringify(out));
      }
    });
  });

  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", resolve);
  });
  url = `http://127.0.0.1:${server.address().port}`;

  const pageFailure = (map, name, offset, failure) => {
    if (failure === null) map.delete(`${name} ${offset}`);
    else map.set(`${name} ${offset}`, canned(failure));
  };

  return {
    url,
    key,
    tables,
    procedureRows,
    processed,
    requests,
    bugReports,
    titleStats,
    outbox: auth.outbox,
    addUser: auth.addUser,
    lastCode: auth.lastCode,
    consent: auth.consent,
    setAccessTokenLifetime: auth.setAccessTokenLifetime,
    seedTable: tableArea.seed,
    /** The one metadata row (id 1), or none. */
    setStatsMetadata(metadata) {
      tables.community_stats_metadata.length = 0;
      if (metadata !== null) tableArea.seed("community_stats_metadata", [{ id: 1, ...metadata }]);
    },
    setMaxRows(n) {
      limits.maxRows = n;
    },
    /** A failing procedure answers the message as its error until cleared with null. */
    failProcedure(name, message) {
      if (message === null) failing.delete(name);
      else failing.set(name, message);
    },
    /** The page of a procedure that starts at `offset` answers this instead (null clears it). */
    failProcedurePage(name, offset, failure) {
      pageFailure(procedureFailures, name, offset, failure);
    },
    /** The page of a table read that starts at `offset` answers this instead (null clears it). */
    failTablePage(name, offset, failure) {
      pageFailure(tableFailures, name, offset, failure);
    },
    /**
     * From now on every `every`-th answer of a community read (a page of a
     * community table or procedure) answers `failure` instead; 0 stops it.
     */
    failEveryNthPage(every, failure = { status: 503, body: "upstream unavailable" }) {
      Object.assign(flaky, { every, answer: canned(failure), seen: 0 });
    },
    /**
     * Keeps every request that `match` accepts waiting until `release()`, so a
     * test can make an answer arrive late; `held` settles when the first one arrives.
     */
    holdRequests(match) {
      let open;
      let arrived;
      const hold = { match, gate: new Promise((r) => (open = r)), arrived: () => {} };
      const held = new Promise((r) => (arrived = r));
      hold.arrived = arrived;
      holds.add(hold);
      return {
        held,
        release() {
          holds.delete(hold);
          open();
        },
      };
    },
    /**
     * How "report-bug" answers a well-formed report from now on: a status and a
     * JSON body, or a text body (a string) for an answer that is not JSON.
     */
    answerBugReports(status, body = null) {
      bugReportAnswer = { status, body };
    },
    close() {
      server.closeAllConnections();
      return new Promise((resolve) => server.close(() => resolve()));
    },
  };
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const standIn = await startServiceStandIn({ port: Number(process.argv[2] ?? 0) });
  const id = standIn.addUser({ email: "demo@example.com", password: "demo-password" });
  standIn.tables.profiles.push({ id, handle: "demo", upload_mode: "public", onboarding_completed: true, created_at: new Date().toISOString() });
  console.log(`service stand-in: ${standIn.url} key ${standIn.key} (demo@example.com / demo-password)`);
}
