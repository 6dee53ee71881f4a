import type { RunSummary } from "../runDetail";

export interface FilterOptions {
  characters: string[];
  ascensions: number[];
  acts: string[];
  build_versions: string[];
}

export interface RunsPage {
  runs: RunSummary[];
  total: number;
  filter_options: FilterOptions;
}

const BLANK_RUN: RunSummary = {
  timestamp: 0,
  character: "",
  characters: [],
  player_count: 1,
  ascension: 0,
  game_mode: "",
  modifiers: [],
  result: "",
  killed_by: "",
  killed_by_type: "",
  last_act: "",
  final_hp: 0,
  final_max_hp: 0,
  final_gold: 0,
  total_gold_gained: 0,
  run_time: 0,
  seed: "",
  build_id: "",
};

const isObject = (v: unknown): v is Record<string, unknown> => typeof v === "object" && v !== null && !Array.isArray(v);
const list = <T>(v: unknown, keep: (x: unknown) => x is T): T[] => (Array.isArray(v) ? v.filter(keep) : []);
const isString = (x: unknown): x is string => typeof x === "string";
const isNumber = (x: unknown): x is number => typeof x === "number";

const BLANK_FIELDS = Object.entries(BLANK_RUN);

/** Every field the table reads, taking the blank value where an older backend left one out. */
function readRun(value: Record<string, unknown>): RunSummary {
  const run = { ...BLANK_RUN };
  for (const [key, blank] of BLANK_FIELDS) {
    const v = value[key];
    if (v !== undefined && v !== null && typeof v === typeof blank && Array.isArray(v) === Array.isArray(blank)) (run as Record<string, unknown>)[key] = v;
  }
  const { acts_reached, first_ascension_clear, badges } = value;
  return {
    ...run,
    ...(isNumber(acts_reached) ? { acts_reached } : {}),
    first_ascension_clear: first_ascension_clear === true,
    badges: list(badges, (b): b is { id: string; rarity: string } => isObject(b) && isString(b.id)),
  };
}

function readOptions(options: Record<string, unknown>): FilterOptions {
  return {
    characters: list(options.characters, isString),
    ascensions: list(options.ascensions, isNumber),
    acts: list(options.acts, isString),
    build_versions: list(options.build_versions, isString),
  };
}

/** The answer of `get_runs_page`, with missing parts read as empty; anything but an object is refused. */
export function readRunsPage(answer: unknown): RunsPage {
  if (!isObject(answer)) throw new Error("unexpected answer to get_runs_page");
  const runs = list(answer.runs, isObject).map(readRun);
  return {
    runs,
    total: isNumber(answer.total) ? answer.total : runs.length,
    filter_options: readOptions(isObject(answer.filter_options) ? answer.filter_options : {}),
  };
}

/** The answer of `get_filter_options`, read as the page's `filter_options` is; anything but an object is refused. */
export function readFilterOptions(answer: unknown): FilterOptions {
  if (!isObject(answer)) throw new Error("unexpected answer to get_filter_options");
  return readOptions(answer);
}

/** The answer of `get_run_keys`: run keys, newest first. Anything but a list is refused, so the order kept stays. */
export function readRunKeys(answer: unknown): number[] {
  if (!Array.isArray(answer)) throw new Error("unexpected answer to get_run_keys");
  return list(answer, isNumber);
}
