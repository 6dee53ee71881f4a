import type { CommunityFilter } from "./filters";
import { fetchCommunityOverview } from "./reads/overview";
import { fetchCommunityDamageTaken, fetchCommunityDeathStats, fetchCommunityDeckSizes } from "./reads/procedureReads";
import { fetchCommunityStreaks } from "./reads/streaks";
import { fetchCommunityDeathHp, fetchCommunityGoldByAct, fetchCommunityHpByAct, fetchCommunityRunDuration, fetchDailyStats } from "./reads/tableReads";
import { fetchCommunityWinrates } from "./reads/winrates";
import type { CompareData } from "./types";

/** A read's answer, or its empty value when it failed or answered nothing. */
function settled<T, F>(result: PromiseSettledResult<T | null>, fallback: F): T | F {
  return result.status === "fulfilled" && result.value !== null ? result.value : fallback;
}

/** The eleven figures every tab compares against, read together; the tab figures stay null. */
export async function loadCompareBase(filter: CommunityFilter): Promise<CompareData> {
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
  return {
    overview: settled(overview, null),
    winrates: settled(winrates, []),
    deaths: settled(deaths, []),
    deckSizes: settled(deckSizes, []),
    damageTaken: settled(damageTaken, []),
    streaks: settled(streaks, null),
    dailyStats: settled(dailyStats, []),
    deathHp: settled(deathHp, []),
    hpByAct: settled(hpByAct, []),
    goldByAct: settled(goldByAct, []),
    runDuration: settled(runDuration, []),
    cardPicks: null,
    cardCorrelation: null,
    relicStats: null,
    potionStats: null,
    ancientStats: null,
  };
}
