/** The run filters a page keeps in browser storage, and the backend filter they stand for. */

export type Bound = number | string | null;

export interface AscensionRange {
  min: Bound;
  max: Bound;
}

export interface RunFilterState {
  characters: string[];
  results: string[];
  game_mode: string[];
  player_count: string | null;
  ascension: AscensionRange | null;
  acts: string | null;
  mode: string | null;
  build_version: string | null;
}

/** The record the backend's run queries take; absent keys select everything. */
export interface StatsFilter {
  characters?: string[];
  results?: string[];
  ascension_min?: number;
  ascension_max?: number;
  last_act?: string;
  game_mode?: string[];
  player_count?: string;
  build_versions?: string[];
}

export const DEFAULT_GAME_MODE: readonly string[] = ["standard"];

export function defaultFilterState(): RunFilterState {
  return {
    characters: [],
    results: [],
    game_mode: [...DEFAULT_GAME_MODE],
    player_count: null,
    ascension: null,
    acts: null,
    mode: null,
    build_version: null,
  };
}

export type FilterField = keyof RunFilterState;

export function filterStorageKey(pageKey: string, field: FilterField): string {
  return `zorv:${pageKey}-${field}`;
}

export function asStrings(value: unknown): string[] {
  return Array.isArray(value) ? value.filter((v): v is string => typeof v === "string") : [];
}

/** A stored list is kept; any other truthy value becomes a one-element list, falsy ones "all modes". */
export function asGameMode(value: unknown): string[] {
  if (Array.isArray(value)) return asStrings(value);
  if (value === null || value === undefined || value === false || value === 0 || value === "") return [];
  return typeof value === "string" ? [value] : [String(value)];
}

export function asNullableText(value: unknown): string | null {
  return typeof value === "string" && value !== "" ? value : null;
}

function asBound(value: unknown): Bound {
  if (typeof value === "number" && Number.isFinite(value)) return value;
  if (typeof value === "string" && value.trim() !== "" && Number.isFinite(Number(value))) return value;
  return null;
}

/** Only an object carrying `min` or `max` is a range; its ends must read as numbers. */
export function asAscension(value: unknown): AscensionRange | null {
  if (typeof value !== "object" || value === null || Array.isArray(value)) return null;
  if (!("min" in value) && !("max" in value)) return null;
  const range = value as Record<string, unknown>;
  const min = asBound(range.min);
  const max = asBound(range.max);
  return min === null && max === null ? null : { min, max };
}

export function ascensionRange(min: Bound, max: Bound): AscensionRange | null {
  return min === null && max === null ? null : { min, max };
}

function isDefaultGameMode(modes: readonly string[]): boolean {
  return modes.length === DEFAULT_GAME_MODE.length && modes.every((m, i) => m === DEFAULT_GAME_MODE[i]);
}

/** "All" game modes (the empty list) is a choice of its own, not an active filter. */
export function hasActiveFilters(f: RunFilterState): boolean {
  return (
    f.characters.length > 0 ||
    f.results.length > 0 ||
    (f.game_mode.length > 0 && !isDefaultGameMode(f.game_mode)) ||
    f.player_count !== null ||
    f.ascension !== null ||
    f.acts !== null ||
    f.mode !== null ||
    f.build_version !== null
  );
}

function boundNumber(bound: Bound): number | undefined {
  if (bound === null) return undefined;
  const n = Number(bound);
  return Number.isInteger(n) ? n : undefined;
}

/** The run history's backend filter: only the keys whose condition holds, null when none does. */
export function toStatsFilter(f: RunFilterState): StatsFilter | null {
  const filter: StatsFilter = {};
  if (f.characters.length > 0) filter.characters = f.characters;
  if (f.results.length > 0) filter.results = f.results;
  if (f.ascension !== null) {
    const min = boundNumber(f.ascension.min);
    const max = boundNumber(f.ascension.max);
    if (min !== undefined) filter.ascension_min = min;
    if (max !== undefined) filter.ascension_max = max;
  }
  if (f.acts !== null) filter.last_act = f.acts;
  if (f.game_mode.length > 0) filter.game_mode = f.game_mode;
  if (f.mode !== null) filter.player_count = f.mode;
  if (f.build_version !== null) filter.build_versions = [f.build_version];
  return Object.keys(filter).length > 0 ? filter : null;
}
