import { killerType, type RunSummary } from "../runDetail";

export type ColumnKey = "date" | "result" | "mode" | "game_mode" | "character" | "ascension" | "last_act" | "hp" | "gold" | "badges" | "killed_by" | "version";
export type SortField = "timestamp" | "result" | "character" | "ascension" | "acts_reached";
export type SortDir = "asc" | "desc";

export interface RunTableColumn {
  key: ColumnKey;
  locked: boolean;
  /** Key of the header text in the run_list group. */
  header: string;
  sort: SortField | null;
}

export const RUN_TABLE_COLUMNS: readonly RunTableColumn[] = [
  { key: "date", locked: true, header: "date", sort: "timestamp" },
  { key: "result", locked: true, header: "result", sort: "result" },
  { key: "mode", locked: false, header: "mode", sort: null },
  { key: "game_mode", locked: false, header: "game_mode", sort: null },
  { key: "character", locked: true, header: "character", sort: "character" },
  { key: "ascension", locked: false, header: "ascension", sort: "ascension" },
  { key: "last_act", locked: false, header: "last_act", sort: "acts_reached" },
  { key: "hp", locked: false, header: "hp", sort: null },
  { key: "gold", locked: false, header: "gold", sort: null },
  { key: "badges", locked: false, header: "badges", sort: null },
  { key: "killed_by", locked: false, header: "killed_by", sort: null },
  { key: "version", locked: false, header: "version", sort: null },
];

export const COLUMNS_STORAGE_KEY = "zorv:history-columns";

export type ColumnVisibility = Record<ColumnKey | "character_name" | "character_icon", boolean>;

export function defaultColumnVisibility(): ColumnVisibility {
  const visible = Object.fromEntries(RUN_TABLE_COLUMNS.map((c) => [c.key, true])) as ColumnVisibility;
  return { ...visible, character_name: true, character_icon: false };
}

/** A stored object counts missing columns as hidden, except the character name; anything else gives the defaults. */
export function asColumnVisibility(value: unknown): ColumnVisibility {
  if (typeof value !== "object" || value === null || Array.isArray(value)) return defaultColumnVisibility();
  const stored = value as Record<string, unknown>;
  const read = (k: string) => stored[k] === true;
  const visible = Object.fromEntries(RUN_TABLE_COLUMNS.map((c) => [c.key, c.locked || read(c.key)])) as ColumnVisibility;
  const name = stored.character_name === undefined ? true : read("character_name");
  const icon = read("character_icon");
  // One of the two character parts always stays on.
  return { ...visible, character_name: name || !icon, character_icon: icon };
}

export const RESULT_SORT_ORDER: Readonly<Record<string, number>> = { win: 0, loss: 1, abandon: 2 };

export interface SortState {
  key: SortField;
  dir: SortDir;
}

export const DEFAULT_SORT: SortState = { key: "timestamp", dir: "desc" };

/** The same column flips; a new one starts newest first for dates and ascending otherwise. */
export function nextSort(current: SortState, field: SortField): SortState {
  if (current.key === field) return { key: field, dir: current.dir === "asc" ? "desc" : "asc" };
  return { key: field, dir: field === "timestamp" ? "desc" : "asc" };
}

// One collator for every comparison: localeCompare builds one per call, which is most
// of the time of sorting thousands of runs by character.
const collator = new Intl.Collator();

function compareBy(field: SortField): (a: RunSummary, b: RunSummary) => number {
  switch (field) {
    case "result":
      return (a, b) => (RESULT_SORT_ORDER[a.result] ?? 3) - (RESULT_SORT_ORDER[b.result] ?? 3);
    case "character":
      return (a, b) => collator.compare(a.character, b.character);
    case "acts_reached":
      return (a, b) => (a.acts_reached ?? 0) - (b.acts_reached ?? 0);
    default:
      return (a, b) => a[field] - b[field];
  }
}

/** A stable sort: runs with equal keys keep the backend's order in either direction. */
export function sortRuns(runs: readonly RunSummary[], sort: SortState): RunSummary[] {
  const compare = compareBy(sort.key);
  const sign = sort.dir === "asc" ? 1 : -1;
  return [...runs].sort((a, b) => sign * compare(a, b));
}

const MINUTE = 60_000;
const HOUR = 3_600_000;
const DAY = 86_400_000;

export interface RelativeTime {
  unit: "now" | "m" | "h" | "d" | "w" | "mo";
  n: number;
}

export function relativeAge(ageMs: number): RelativeTime {
  const minutes = Math.floor(ageMs / MINUTE);
  const hours = Math.floor(ageMs / HOUR);
  const days = Math.floor(ageMs / DAY);
  const weeks = Math.floor(days / 7);
  if (minutes < 1) return { unit: "now", n: 0 };
  if (minutes < 60) return { unit: "m", n: minutes };
  if (hours < 24) return { unit: "h", n: hours };
  if (days < 7) return { unit: "d", n: days };
  if (weeks < 5) return { unit: "w", n: weeks };
  return { unit: "mo", n: Math.floor(days / 30) };
}


/** Key of a run in the notes map: start time, seed and character. */
export function notesKey(run: { timestamp: number | string; seed: string; character: string }): string {
  return `${run.timestamp}-${run.seed}-${run.character}`;
}

/** What surrounds each name of a run's characters so they read "A (+B +C)"; a lone character has none. */
export function characterJoiners(count: number): { before: string; after: string }[] {
  return Array.from({ length: count }, (_, i) => ({
    before: i === 0 ? "" : i === 1 ? "(+" : "+",
    after: count > 1 && i === count - 1 ? ")" : "",
  }));
}

// Digits count, not their values: the cells that show numbers use tabular figures. Taken
// for every run of a long history, so the usual whole numbers skip the pattern.
const shape = (n: number) => (Number.isSafeInteger(n) && n >= 0 ? "0".repeat(String(n).length) : String(n).replace(/\d/g, "0"));

/** The characters a run's character cell lists: every player's in a co-op run, else the run's own. */
export const shownCharacters = (run: RunSummary): readonly string[] => (run.player_count > 1 && run.characters.length > 0 ? run.characters : [run.character]);

/**
 * The character cell wraps between its characters and never inside one (each with the
 * joiners it carries): its narrowest width is that of its widest piece, and on one line it
 * is as wide as all its pieces, in whatever order they stand. So its widths are decided by
 * the pieces one by one and by the characters as a set, not by their order: keyed that way,
 * the co-op orders of a long history add a few samples, not one per order.
 */
function characterWidthKeys(run: RunSummary): string | string[] {
  const ids = shownCharacters(run);
  if (ids.length === 1) return `piece:${ids[0]}`;
  const pieces = characterJoiners(ids.length).map(({ before, after }, i) => `piece:${before}${ids[i]}${after}`);
  return [`set:${[...ids].sort().join("+")}`, ...pieces];
}

/** What a run's cell of each column shows, as far as it decides the cell's width; a cell decided by several things has a key for each. */
const WIDTH_KEYS: Readonly<Record<ColumnKey, (run: RunSummary, age: RelativeTime, hasNotes: boolean) => string | string[]>> = {
  date: (_, age, hasNotes) => `${age.unit}${shape(age.n)}${hasNotes ? "+" : ""}`,
  result: (run) => run.result,
  mode: (run) => (run.player_count > 1 ? String(run.player_count) : ""),
  game_mode: (run) => run.game_mode,
  character: characterWidthKeys,
  ascension: (run) => `${run.ascension}${run.first_ascension_clear ? "+" : ""}`,
  last_act: (run) => run.last_act,
  hp: (run) => `${shape(run.final_hp)}/${shape(run.final_max_hp)}`,
  gold: (run) => `${shape(run.final_gold)}/${shape(run.total_gold_gained)}`,
  badges: (run) => String(run.badges?.length ?? 0),
  killed_by: (run) => `${run.killed_by}|${killerType(run.killed_by, run.killed_by_type, run.result)}`,
  version: (run) => run.build_id,
};

/** Adds `key` to `seen`; true when it was not there. */
function see(seen: Set<string>, key: string): boolean {
  if (seen.has(key)) return false;
  seen.add(key);
  return true;
}

/**
 * For each column, one run per distinct width its cell can take: the cells of these few
 * runs are as wide as any run's, so the table can size its columns from them alone.
 */
export function widthSamples(runs: readonly RunSummary[], hasNotes: (run: RunSummary) => boolean, now: number): Record<ColumnKey, RunSummary[]> {
  const columns = RUN_TABLE_COLUMNS.map((c) => ({ key: c.key, widthKey: WIDTH_KEYS[c.key], seen: new Set<string>(), samples: [] as RunSummary[] }));
  for (const run of runs) {
    const age = relativeAge(now - run.timestamp * 1000);
    const notes = hasNotes(run);
    for (const c of columns) {
      const keys = c.widthKey(run, age, notes);
      let fresh = false;
      if (typeof keys === "string") fresh = see(c.seen, keys);
      else for (const key of keys) fresh = see(c.seen, key) || fresh;
      if (fresh) c.samples.push(run);
    }
  }
  return Object.fromEntries(columns.map((c) => [c.key, c.samples])) as Record<ColumnKey, RunSummary[]>;
}
