export type {
  CommunityCardRow,
  CommunityCharacterRow,
  CommunityDamageRow,
  CommunityDeathRow,
  CommunityOverview,
  CommunityRelicRow,
  CommunityRow,
  CommunityStreaks,
  CommunityWinrateRow,
  CompareData,
  CompareField,
  StatsMetadata,
} from "./types";
export {
  applyAscensionRange,
  applyModeFilters,
  keepKnownCharacterRows,
  toRpcParams,
  type AscensionBound,
  type CommunityFilter,
  type FilterableQuery,
  type RpcParams,
} from "./filters";
export { communityConnection, setCommunityConnection, type CommunityConnection } from "./connection";
export { RPC_MAX_PAGES, fetchPagedRpc } from "./pagedRpc";
export { allOf, mapRead, marksAfter, partial, settledRead, whole, type Read } from "./read";
export { fetchCommunityOverview } from "./reads/overview";
export { fetchCommunityWinrates } from "./reads/winrates";
export {
  fetchCardPickRates,
  fetchCardVictoryCorrelation,
  fetchCommunityAncientStats,
  fetchCommunityDamageTaken,
  fetchCommunityDeathStats,
  fetchCommunityDeckSizes,
  fetchPotionStats,
  fetchRelicStats,
} from "./reads/procedureReads";
export {
  fetchCommunityAncientActs,
  fetchCommunityDeathHp,
  fetchCommunityGoldByAct,
  fetchCommunityHpByAct,
  fetchCommunityRunDuration,
  fetchDailyStats,
  fetchStatsMetadata,
} from "./reads/tableReads";
export { fetchCommunityStreaks } from "./reads/streaks";
export {
  COMPARE_CACHE_KEY,
  COMPARE_CACHE_MAX,
  getCompareCacheEntry,
  isCompareEntryCurrent,
  putCompareCacheEntry,
  readCompareCache,
  writeCompareCache,
  type CompareCacheEntry,
} from "./compareCache";
export {
  COMMUNITY_STATS_STORE_KEY,
  communityFilterKey,
  communityStatsStore,
  type CommunityStatsEntry,
  type CommunityStatsState,
} from "./communityStatsStore";
export { compareCacheKey, type ComparePageFilter, type CompareTab } from "./compareRequest";
export { useCommunityCompare, type CommunityCompareState } from "./useCommunityCompare";
