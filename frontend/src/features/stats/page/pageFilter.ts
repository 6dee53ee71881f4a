import type { RunSummary } from "../../runDetail";
import type { Bound, RunFilterState, StatsFilter } from "../../runs/filters";

function boundNumber(bound: Bound | undefined): number | undefined {
  if (bound === null || bound === undefined || bound === "") return undefined;
  const n = Number(bound);
  return Number.isInteger(n) ? n : undefined;
}

/**
 * The statistics page's backend filter: only the keys whose condition holds, in
 * a fixed order, null when none does. This page never filters by act.
 */
export function toStatsPageFilter(f: RunFilterState): StatsFilter | null {
  const filter: StatsFilter = {};
  if (f.characters.length > 0) filter.characters = f.characters;
  if (f.results.length > 0) filter.results = f.results;
  if (f.game_mode.length > 0) filter.game_mode = f.game_mode;
  if (f.player_count !== null) filter.player_count = f.player_count;
  const min = boundNumber(f.ascension?.min);
  const max = boundNumber(f.ascension?.max);
  if (min !== undefined) filter.ascension_min = min;
  if (max !== undefined) filter.ascension_max = max;
  if (f.build_version !== null) filter.build_versions = [f.build_version];
  return Object.keys(filter).length > 0 ? filter : null;
}

/** The same filter tested on the frontend, for the runs a drill-down lists. */
export function runMatchesFilter(run: RunSummary, f: RunFilterState): boolean {
  if (f.characters.length > 0 && !f.characters.includes(run.character)) return false;
  if (f.results.length > 0 && !f.results.includes(run.result)) return false;
  if (f.game_mode.length > 0 && !f.game_mode.includes(run.game_mode)) return false;
  if (f.player_count === "solo" && run.player_count !== 1) return false;
  if (f.player_count === "multi" && !(run.player_count > 1)) return false;
  const min = boundNumber(f.ascension?.min);
  const max = boundNumber(f.ascension?.max);
  if (min !== undefined && run.ascension < min) return false;
  if (max !== undefined && run.ascension > max) return false;
  if (f.build_version !== null && run.build_id !== f.build_version) return false;
  return true;
}

/** A text that changes exactly when one of the filter fields this page sends changes. */
export function pageFilterKey(f: RunFilterState): string {
  return JSON.stringify(toStatsPageFilter(f));
}
