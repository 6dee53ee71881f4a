// Every table the frontend may touch, with its columns and what each caller may
// do with it. Column types are checked on every write and on every filter
// value, as the database would refuse a wrong type.

export const UPLOAD_MODES = ["public", "anonymous", "private"];

const text = { type: "text" };
const int = { type: "int" };
const numeric = { type: "numeric" };

// Community aggregates are split by the same two mode columns.
const modeColumns = { character: text, game_mode: text, player_count: int };

/**
 * `read`: "owner" (a signed-in user sees only the rows whose `owner` column is
 * theirs) or "public" (anyone holding the publishable key reads every row).
 * `operations` lists the writes allowed besides reading.
 */
export const TABLES = {
  profiles: {
    read: "owner",
    owner: "id",
    operations: ["update"],
    // The handle changes only through set_handle, which checks it.
    updatable: ["upload_mode", "onboarding_completed"],
    columns: {
      id: { type: "uuid", notNull: true },
      handle: text,
      upload_mode: { type: "text", oneOf: UPLOAD_MODES },
      onboarding_completed: { type: "bool" },
      created_at: { type: "timestamptz" },
    },
  },
  runs: {
    read: "owner",
    owner: "user_id",
    operations: ["insert", "update"],
    updatable: ["visibility", "notes"],
    unique: ["seed", "character", "start_time"],
    generated: ["id", "short_id", "created_at"],
    columns: {
      id: { type: "uuid" },
      short_id: text,
      created_at: { type: "timestamptz" },
      user_id: { type: "uuid", notNull: true },
      seed: { type: "text", notNull: true },
      character: { type: "text", notNull: true },
      characters: { type: "text[]" },
      player_count: int,
      ascension: int,
      game_mode: text,
      result: { type: "text", oneOf: ["win", "loss", "abandon"] },
      killed_by: text,
      killed_by_type: text,
      last_act: text,
      acts_reached: int,
      final_hp: int,
      final_max_hp: int,
      final_gold: int,
      total_gold_gained: int,
      run_time: int,
      build_id: text,
      start_time: { type: "int", notNull: true },
      visibility: { type: "text", oneOf: UPLOAD_MODES, notNull: true },
      notes: text,
    },
  },
  community_overview: {
    read: "public",
    columns: {
      ...modeColumns,
      total_runs: int,
      total_wins: int,
      total_losses: int,
      total_abandons: int,
      avg_run_time_ms: numeric,
      avg_ascension: numeric,
    },
  },
  community_winrates: {
    read: "public",
    columns: {
      ...modeColumns,
      characters: { type: "text[]" },
      ascension: int,
      build_id: text,
      total_runs: int,
      wins: int,
      losses: int,
      abandons: int,
      avg_run_time_ms: numeric,
    },
  },
  community_daily_stats: {
    read: "public",
    columns: { ...modeColumns, day: { type: "date" }, total_runs: int, wins: int, losses: int, abandons: int },
  },
  community_hp_by_act: {
    read: "public",
    columns: { ...modeColumns, act_index: int, result: text, avg_hp: numeric, run_count: int },
  },
  community_death_hp: {
    read: "public",
    columns: { ...modeColumns, final_max_hp: int, result: text, run_count: int },
  },
  community_gold_by_act: {
    read: "public",
    columns: {
      ...modeColumns,
      act_index: int,
      result: text,
      avg_gained: numeric,
      avg_stolen: numeric,
      avg_spent: numeric,
      avg_lost: numeric,
      run_count: int,
    },
  },
  community_run_duration: {
    read: "public",
    columns: { ...modeColumns, run_time_minutes: int, result: text, run_count: int },
  },
  community_ancient_acts: {
    read: "public",
    columns: { ancient_id: text, act_index: int, encounters: int },
  },
  community_player_leaderboard: {
    read: "public",
    columns: { handle: text, total_runs: int, wins: int, best_win_streak: int },
  },
  community_stats_metadata: {
    read: "public",
    columns: { id: int, last_refreshed_at: { type: "timestamptz" }, total_runs: int, total_contributors: int },
  },
};

export const COMMUNITY_TABLES = Object.keys(TABLES).filter((name) => TABLES[name].read === "public");

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;
const DATE = /^\d{4}-\d{2}-\d{2}$/;

/** Whether a JSON value fits a column type. */
export function typeMatches(type, value) {
  switch (type) {
    case "text":
      return typeof value === "string";
    case "uuid":
      return typeof value === "string" && UUID.test(value);
    case "int":
      return Number.isInteger(value);
    case "numeric":
      return typeof value === "number" && Number.isFinite(value);
    case "bool":
      return typeof value === "boolean";
    case "date":
      return typeof value === "string" && DATE.test(value) && !Number.isNaN(Date.parse(value));
    case "timestamptz":
      return typeof value === "string" && !Number.isNaN(Date.parse(value));
    case "text[]":
      return Array.isArray(value) && value.every((v) => typeof v === "string");
    default:
      return false;
  }
}

const SQL_TYPE = { int: "integer", numeric: "numeric", bool: "boolean", uuid: "uuid", date: "date", timestamptz: "timestamp with time zone", text: "text" };

/**
 * A filter value as it arrives in the address (always text), read as the
 * column's type; `null` when the text is no value of that type.
 */
export function parseTyped(type, raw) {
  switch (type) {
    case "int":
      return /^-?\d+$/.test(raw) ? Number(raw) : null;
    case "numeric":
      return raw.trim() !== "" && Number.isFinite(Number(raw)) ? Number(raw) : null;
    case "bool":
      return raw === "true" ? true : raw === "false" ? false : null;
    case "text":
      return raw;
    default:
      return typeMatches(type, raw) ? raw : null;
  }
}

export const sqlTypeName = (type) => SQL_TYPE[type] ?? type;
