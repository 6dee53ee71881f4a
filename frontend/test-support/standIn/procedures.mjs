// Remote procedures: the account procedures the app calls with a sign-in, and
// the community procedures anyone may call. A call is matched to a procedure
// by its name and argument names, as the real service does: an argument the
// procedure does not declare, or a missing required one, finds no function.
// Set-returning procedures answer in pages under the same row cap as tables,
// their rows in the order seeded: the total order the procedure's own query
// gives, which the service keeps the same from one page to the next.
import { outsideContract, restError } from "./errors.mjs";
import { cutPage, readRange, wantsCount } from "./postgrest.mjs";
import { TABLES } from "./schema.mjs";

const HANDLE_PATTERN = /^[a-zA-Z0-9]{3,20}$/;

/** The filter arguments of the community procedures, each optional, with the row column it narrows. */
const FILTER_ARGS = {
  p_character: { type: "text", test: (row, v) => row.character === v, column: "character" },
  p_game_mode: { type: "text", test: (row, v) => row.game_mode === v, column: "game_mode" },
  p_player_count_mode: {
    type: "text",
    oneOf: ["solo", "multi"],
    test: (row, v) => (v === "solo" ? row.player_count === 1 : row.player_count > 1),
    column: "player_count",
  },
  p_ascension_min: { type: "int", test: (row, v) => row.ascension >= v, column: "ascension" },
  p_ascension_max: { type: "int", test: (row, v) => row.ascension <= v, column: "ascension" },
  p_build_id: { type: "text", test: (row, v) => row.build_id === v, column: "build_id" },
};

const ALL_FILTERS = Object.keys(FILTER_ARGS);
const WITHOUT_ASCENSION = ["p_character", "p_game_mode", "p_player_count_mode", "p_build_id"];
const WITHOUT_BUILD = ["p_character", "p_game_mode", "p_player_count_mode", "p_ascension_min", "p_ascension_max"];

/** The community procedures and the filter arguments each declares. */
export const COMMUNITY_PROCEDURES = {
  get_community_death_stats: ALL_FILTERS,
  get_card_pick_rates: ALL_FILTERS,
  get_card_victory_correlation: ALL_FILTERS,
  get_relic_stats: ALL_FILTERS,
  get_community_ancient_stats: ALL_FILTERS,
  get_potion_stats: ALL_FILTERS,
  get_community_deck_sizes: WITHOUT_ASCENSION,
  get_community_damage_taken: ALL_FILTERS,
  get_community_streaks: WITHOUT_BUILD,
};

function checkArgument(proc, name, value) {
  const def = FILTER_ARGS[name];
  if (value === null) return;
  const fits = def.type === "int" ? Number.isInteger(value) : typeof value === "string";
  if (!fits || (def.oneOf && !def.oneOf.includes(value))) {
    throw restError(400, "22P02", `invalid input for ${proc}(${name} ${def.type === "int" ? "integer" : "text"}): ${JSON.stringify(value)}`);
  }
}

/**
 * A seeded row passes the arguments given (null or absent: no filter). A row
 * that lacks the column an argument narrows is not narrowed by it, so a test
 * can seed answer rows that carry only the columns it cares about.
 */
function passes(row, args) {
  return Object.entries(args).every(([name, value]) => {
    const def = FILTER_ARGS[name];
    if (value === null || !Object.hasOwn(row, def.column)) return true;
    return def.test(row, value);
  });
}

/**
 * `seeded` holds the rows of each community procedure by name; `titleStats`,
 * `processed` and `auth` serve the account procedures; `failures` maps
 * "name offset" to a canned answer; `failing` maps a name to an error message;
 * `flakyFailure` answers the canned answer a community call gets instead, if any.
 */
export function createProcedures({ tables, auth, caller, limits, seeded, failures, flakyFailure = () => null, failing, titleStats, processed }) {
  /** Handles are unique regardless of letter case. */
  function handleOwner(handle, uid) {
    const wanted = String(handle).toLowerCase();
    return tables.profiles.some((p) => p.id !== uid && typeof p.handle === "string" && p.handle.toLowerCase() === wanted);
  }

  const account = {
    // The titles' figures are public: anyone may ask, signed in or not.
    get_player_title_stats: {
      args: ["p_handle"],
      anonymous: true,
      run(_uid, { p_handle }) {
        if (typeof p_handle !== "string") throw restError(400, "22023", "p_handle must be a handle");
        return { has_iron_will_win: titleStats.players[p_handle.toLowerCase()]?.has_iron_will_win === true };
      },
    },
    get_title_global_stats: {
      args: [],
      anonymous: true,
      run: () => (titleStats.global === null ? [] : [titleStats.global]),
    },
    process_run_upload: {
      args: ["p_run_id", "p_raw_data"],
      run(uid, { p_run_id, p_raw_data }) {
        const row = tables.runs.find((r) => r.id === p_run_id);
        if (!row || row.user_id !== uid) throw restError(400, "P0001", "Run not found or not owned by the caller");
        if (typeof p_raw_data !== "object" || p_raw_data === null || Array.isArray(p_raw_data)) {
          throw restError(400, "P0001", "p_raw_data must be the run file's JSON object");
        }
        processed.push({ runId: p_run_id, userId: uid, rawData: p_raw_data });
        return null;
      },
    },
    check_handle_available: {
      args: ["desired_handle"],
      run: (uid, { desired_handle }) => !handleOwner(desired_handle, uid),
    },
    set_handle: {
      args: ["desired_handle"],
      run(uid, { desired_handle }) {
        if (typeof desired_handle !== "string" || !HANDLE_PATTERN.test(desired_handle)) return { error: "Invalid handle format" };
        if (handleOwner(desired_handle, uid)) return { error: "This handle is already taken" };
        const profile = tables.profiles.find((p) => p.id === uid);
        if (!profile) throw restError(400, "P0001", "Profile not found");
        profile.handle = desired_handle;
        return { handle: desired_handle };
      },
    },
    delete_own_account: {
      args: [],
      run(uid) {
        auth.deleteUser(uid);
        for (const name of ["profiles", "runs"]) {
          const owner = TABLES[name].owner;
          tables[name].splice(0, tables[name].length, ...tables[name].filter((r) => r[owner] !== uid));
        }
        return null;
      },
    },
  };

  function communityProcedure(name, declared) {
    return {
      args: [],
      optional: declared,
      anonymous: true,
      run(_uid, args) {
        for (const [arg, value] of Object.entries(args)) checkArgument(name, arg, value);
        const rows = (seeded[name] ?? []).filter((row) => passes(row, args));
        if (name !== "get_community_streaks") return rows;
        // The streaks come back as one object over the matching players.
        const streaks = rows.map((r) => r.best_win_streak).filter((v) => typeof v === "number");
        if (streaks.length === 0) return { avg: null, max: null };
        return { avg: streaks.reduce((a, b) => a + b, 0) / streaks.length, max: Math.max(...streaks) };
      },
    };
  }

  const procedures = {
    ...account,
    ...Object.fromEntries(Object.entries(COMMUNITY_PROCEDURES).map(([name, declared]) => [name, communityProcedure(name, declared)])),
  };

  /** The procedure a call names, when its argument names fit one. */
  function resolve(name, given) {
    const proc = procedures[name];
    if (!proc) return null;
    const optional = proc.optional ?? [];
    const fits = proc.args.every((a) => given.includes(a)) && given.every((a) => proc.args.includes(a) || optional.includes(a));
    return fits ? proc : null;
  }

  function route(req, name, params, body) {
    if (req.method !== "POST") throw outsideContract(`${req.method} of a procedure`);
    for (const key of params.keys()) {
      if (key !== "limit" && key !== "offset") throw outsideContract(`the query parameter "${key}" on a procedure`);
    }
    const args = body && typeof body === "object" && !Array.isArray(body) ? body : {};
    const given = Object.keys(args);
    const proc = resolve(name, given);
    if (!proc) {
      throw restError(
        404,
        "PGRST202",
        `Could not find the function public.${name}(${[...given].sort().join(", ")}) in the schema cache`,
        "Searched for the function with the given argument names, but no matches were found in the schema cache.",
      );
    }
    const uid = caller(req);
    if (uid === null && !proc.anonymous) throw restError(401, "42501", `permission denied for function ${name}`);
    const message = failing.get(name);
    if (message !== undefined) throw restError(400, "P0001", message);
    const range = readRange(req.headers, params);
    const failure = failures.get(`${name} ${range.low}`) ?? (Object.hasOwn(COMMUNITY_PROCEDURES, name) ? flakyFailure() : null);
    if (failure) return failure;
    const result = proc.run(uid, args);
    if (!Array.isArray(result)) return result === null ? [204, null] : [200, result];
    const { page, status, contentRange } = cutPage(result, range, { maxRows: limits.maxRows, count: wantsCount(req.headers) });
    return [status, page, { "Content-Range": contentRange }];
  }

  return { route };
}
