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

const isObject = (v: unknown): v is Record<string, unknown> => typeof v === "object" && v !== null && !Array.isArray(v);
const list = <T>(v: unknown, keep: (x: unknown) => x is T): T[] => (Array.isArray(v) ? v.filter(keep) : []);
const isString = (x: unknown): x is string => typeof x === "string";
const isNumber = (x: unknown): x is number => typeof x === "number";
const text = (v: unknown): string => (typeof v === "string" ? v : "");
const number = (v: unknown, blank = 0): number => (typeof v === "number" ? v : blank);
const texts = (v: unknown): string[] => (Array.isArray(v) ? (v as string[]) : []);
const isBadge = (b: unknown): b is { id: string; rarity: string } => isObject(b) && isString(b.id);

/**
 * Every field the table reads, taking the blank value where an older backend left one out.
 * Built as one literal: a history holds thousands of runs, and objects of one shape read
 * fast in the sorting and drawing that follow.
 */
function readRun(v: Record<string, unknown>): RunSummary {
  const run: RunSummary = {
    timestamp: number(v.timestamp),
    character: text(v.character),
    characters: texts(v.characters),
    player_count: number(v.player_count, 1),
    ascension: number(v.ascension),
    game_mode: text(v.game_mode),
    modifiers: texts(v.modifiers),
    result: text(v.result),
    killed_by: text(v.killed_by),
    killed_by_type: text(v.killed_by_type),
    last_act: text(v.last_act),
    final_hp: number(v.final_hp),
    final_max_hp: number(v.final_max_hp),
    final_gold: number(v.final_gold),
    total_gold_gained: number(v.total_gold_gained),
    run_time: number(v.run_time),
    seed: text(v.seed),
    build_id: text(v.build_id),
    first_ascension_clear: v.first_ascension_clear === true,
    badges: list(v.badges, isBadge),
  };
  if (isNumber(v.acts_reached)) run.acts_reached = v.acts_reached;
  return run;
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
