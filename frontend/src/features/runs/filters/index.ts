export { FilterBar, type FilterBarProps } from "./FilterBar";
export { useFilters, type RunFilters } from "./useFilters";
export {
  DEFAULT_GAME_MODE,
  defaultFilterState,
  filterStorageKey,
  hasActiveFilters,
  toStatsFilter,
  type AscensionRange,
  type Bound,
  type RunFilterState,
  type StatsFilter,
} from "./runFilters";
