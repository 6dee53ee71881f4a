/**
 * The local-storage values that are only copies of what the hosted service
 * gives back on the next visit: the community caches. A web view's storage
 * holds about five million characters for everything, and what cannot be read
 * again (the sign-in, the upload records) must always find room; so each cache
 * has a budget it stays within, and all of them give way when a value that
 * cannot be read again is refused. Lengths count UTF-16 code units, as the
 * storage quota does.
 */

/** The community pages' store. */
export const COMMUNITY_STATS_STORE_KEY = "zorv_community_stats_v4";
/** The community figures laid over the personal statistics. */
export const COMPARE_CACHE_KEY = "zorv_community_compare_v5";
/** Base data of the character pages. */
export const CHAR_STATS_CACHE_KEY = "zorv_char_stats";
/** Card and relic figures of the character pages. */
export const CHAR_RPC_CACHE_KEY = "zorv_char_rpc";

const MI = 1024 * 1024;

/**
 * Together 3.25 Mi of a web view's quota (5 Mi): with the client log's 1 Mi,
 * 0.75 Mi is always left for the sign-in, the upload records and the
 * preferences, however much is browsed. The store holds one filter's whole
 * community (tens of thousands of win-rate rows) with room to spare.
 */
export const CACHE_BUDGETS: Readonly<Record<string, number>> = {
  [COMMUNITY_STATS_STORE_KEY]: 2 * MI,
  [COMPARE_CACHE_KEY]: 0.625 * MI,
  [CHAR_STATS_CACHE_KEY]: 0.25 * MI,
  [CHAR_RPC_CACHE_KEY]: 0.375 * MI,
};

/** The most a cache may hold under its key; 0 for a key that is no cache. */
export function cacheBudget(key: string): number {
  return CACHE_BUDGETS[key] ?? 0;
}
