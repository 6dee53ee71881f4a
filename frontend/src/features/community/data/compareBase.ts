import type { CommunityFilter } from "./filters";
import { allOf, mapRead, marked, settledRead, type MarkedRead } from "./read";
import { fetchCommunityOverview } from "./reads/overview";
import { fetchCommunityDamageTaken, fetchCommunityDeathStats, fetchCommunityDeckSizes } from "./reads/procedureReads";
import { fetchCommunityStreaks } from "./reads/streaks";
import { fetchCommunityDeathHp, fetchCommunityGoldByAct, fetchCommunityHpByAct, fetchCommunityRunDuration, fetchDailyStats } from "./reads/tableReads";
import { fetchCommunityWinrates } from "./reads/winrates";
import type { CompareData } from "./types";

/**
 * The eleven figures every tab compares against, read together; the tab
 * figures stay null. A failed read shows its empty value, named among the
 * incomplete ones so its overlay says so, and the whole is not to be kept.
 */
export async function loadCompareBase(filter: CommunityFilter): Promise<MarkedRead<CompareData>> {
  const [overview, winrates, deaths, deckSizes, damageTaken, streaks, dailyStats, deathHp, hpByAct, goldByAct, runDuration] = await Promise.allSettled([
    fetchCommunityOverview(filter),
    fetchCommunityWinrates(filter),
    fetchCommunityDeathStats(filter),
    fetchCommunityDeckSizes(filter),
    fetchCommunityDamageTaken(filter),
    fetchCommunityStreaks(filter),
    fetchDailyStats(filter),
    fetchCommunityDeathHp(filter),
    fetchCommunityHpByAct(filter),
    fetchCommunityGoldByAct(filter),
    fetchCommunityRunDuration(filter),
  ]);
  const base = allOf({
    overview: settledRead(overview, null),
    winrates: mapRead(settledRead(winrates, null), (rows) => rows ?? []),
    deaths: settledRead(deaths, []),
    deckSizes: settledRead(deckSizes, []),
    damageTaken: settledRead(damageTaken, []),
    streaks: settledRead(streaks, null),
    dailyStats: settledRead(dailyStats, []),
    deathHp: settledRead(deathHp, []),
    hpByAct: settledRead(hpByAct, []),
    goldByAct: settledRead(goldByAct, []),
    runDuration: settledRead(runDuration, []),
  });
  return marked<CompareData>({ ...base.value, cardPicks: null, cardCorrelation: null, relicStats: null, potionStats: null, ancientStats: null }, base.incomplete);
}
