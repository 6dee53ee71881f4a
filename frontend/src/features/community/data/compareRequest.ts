// What useCommunityCompare asks for, derived from the statistics page's filter.
import type { RunFilterState } from "../../runs/filters/runFilters";
import type { CommunityFilter } from "./filters";

export type CompareTab = "overview" | "runs" | "cards" | "relics" | "ancients";

/** The fields of the page's run filters that the comparison reads. */
export type ComparePageFilter = Pick<RunFilterState, "characters" | "results" | "game_mode" | "player_count" | "ascension" | "build_version">;

/** The only value of a one-element selection; none for an empty or wider one. */
export function singleValue(values: readonly string[]): string | null {
  return values.length === 1 ? values[0]! : null;
}

/** One cache entry per combination of the page's filters, whatever order the selections were made in. */
export function compareCacheKey(filter: ComparePageFilter): string {
  return JSON.stringify({
    c: [...filter.characters].sort(),
    r: [...filter.results].sort(),
    gm: [...filter.game_mode].sort(),
    pc: filter.player_count,
    asc: filter.ascension,
    bv: filter.build_version,
  });
}

/** The service-side filter of the base figures; results and version are the page's own business. */
export function baseCompareFilter(filter: ComparePageFilter): CommunityFilter {
  const gameMode = singleValue(filter.game_mode);
  const character = singleValue(filter.characters);
  return {
    ...(gameMode ? { game_mode: gameMode } : {}),
    ...(filter.player_count ? { player_count: filter.player_count } : {}),
    ...(character ? { character } : {}),
    ...(filter.ascension ? { ascension: filter.ascension } : {}),
  };
}

/** The filter of the tab figures; their character travels as its own argument. */
export function tabCompareFilter(filter: ComparePageFilter): CommunityFilter {
  const gameMode = singleValue(filter.game_mode);
  return {
    ...(gameMode ? { game_mode: gameMode } : {}),
    ...(filter.player_count ? { player_count: filter.player_count } : {}),
    ...(filter.ascension ? { ascension: filter.ascension } : {}),
    ...(filter.build_version ? { build_version: filter.build_version } : {}),
  };
}
