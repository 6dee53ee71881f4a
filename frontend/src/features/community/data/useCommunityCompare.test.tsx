import { renderHook, waitFor } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { IRONCLAD, SILENT, rpcArgs, rpcRequests, useCommunityStandIn, type ServiceStandIn } from "./communityTestSupport";
import { compareCacheKey, type ComparePageFilter, type CompareTab } from "./compareRequest";
import { readCompareCache } from "./compareCache";
import { useCommunityCompare } from "./useCommunityCompare";

const stand = useCommunityStandIn();

const pageFilter = (overrides: Partial<ComparePageFilter> = {}): ComparePageFilter => ({
  characters: [],
  results: [],
  game_mode: ["standard"],
  player_count: null,
  ascension: null,
  build_version: null,
  ...overrides,
});

function seedCommunity(standIn: ServiceStandIn, refreshedAt: string | null = "2026-03-01T00:00:00+00:00") {
  standIn.setStatsMetadata({ last_refreshed_at: refreshedAt, total_runs: 100, total_contributors: 5 });
  standIn.seedTable("community_overview", [{ game_mode: "standard", player_count: 1, total_runs: 100, total_wins: 40, total_losses: 60, total_abandons: 0 }]);
  standIn.seedTable("community_winrates", [
    { character: IRONCLAD, ascension: 0, game_mode: "standard", player_count: 1, total_runs: 10, wins: 1, losses: 9, abandons: 0 },
    { character: SILENT, ascension: 0, game_mode: "standard", player_count: 1, total_runs: 20, wins: 15, losses: 5, abandons: 0 },
  ]);
  standIn.procedureRows.get_community_death_stats.push({ character: IRONCLAD, killed_by: "ENCOUNTER.NOB" }, { character: SILENT, killed_by: "ENCOUNTER.HEXAGHOST" });
}

/** Every request other than the metadata read: the base set and the tab figures. */
const dataReads = (standIn: ServiceStandIn) => standIn.requests.filter((r) => r.path !== "/rest/v1/community_stats_metadata");

function renderCompare(initial: { enabled?: boolean; filter?: ComparePageFilter; tab?: CompareTab } = {}) {
  return renderHook((props: { enabled: boolean; filter: ComparePageFilter; tab: CompareTab }) => useCommunityCompare(props.enabled, props.filter, props.tab), {
    initialProps: { enabled: true, filter: pageFilter(), tab: "overview" as CompareTab, ...initial },
  });
}

describe("useCommunityCompare", () => {
  it("shows the win rates read before a failure under a small row cap, caches none of it, and reads it whole next time", async () => {
    const standIn = stand();
    seedCommunity(standIn);
    standIn.setMaxRows(500);
    standIn.seedTable(
      "community_winrates",
      Array.from({ length: 1200 }, (_, i) => ({ character: IRONCLAD, ascension: 1, game_mode: "standard", player_count: 2 + i, total_runs: 0, wins: 0, losses: 0, abandons: 0 })),
    );
    standIn.failTablePage("community_winrates", 1000, { status: 503 });
    try {
      const first = renderCompare();
      await waitFor(() => expect(first.result.current.communityLoading).toBe(false));
      expect(first.result.current.communityData!.winrates).toHaveLength(1000);
      // Their overlays say so; every other figure came whole.
      expect(first.result.current.communityIncomplete).toEqual(["winrates"]);
      expect(readCompareCache()).toEqual([]);
      first.unmount();
    } finally {
      standIn.failTablePage("community_winrates", 1000, null);
    }
    const again = renderCompare();
    expect(again.result.current.communityLoading).toBe(true);
    await waitFor(() => expect(again.result.current.communityLoading).toBe(false));
    expect(again.result.current.communityData!.winrates).toHaveLength(1202);
    expect(again.result.current.communityIncomplete).toEqual([]);
    expect(readCompareCache()[0]!.data.winrates).toHaveLength(1202);
  });

  it("keeps nothing when the first page of the win rates fails, and reads the figures right once the service is well", async () => {
    const standIn = stand();
    seedCommunity(standIn);
    standIn.procedureRows.get_card_pick_rates.push({ character: IRONCLAD, card_id: "CARD.BASH", times_offered: 4, times_picked: 2 });
    const ironcladCards = { filter: pageFilter({ characters: [IRONCLAD] }), tab: "cards" as CompareTab };
    standIn.failTablePage("community_winrates", 0, { status: 503, body: "upstream unavailable" });
    try {
      const first = renderCompare(ironcladCards);
      await waitFor(() => expect(first.result.current.communityLoading).toBe(false));
      expect(first.result.current.communityData!.winrates).toEqual([]);
      // The card figures come whole, yet they join data a failed read went into: still nothing is kept.
      await waitFor(() => expect(first.result.current.communityData!.cardPicks).toHaveLength(1));
      // No rows at all is no figure either: the win rates, and the character's key figures summed from them,
      // stay marked once the whole card figures join them.
      expect(first.result.current.communityIncomplete).toEqual(["overview", "winrates"]);
      expect(readCompareCache()).toEqual([]);
      first.unmount();
    } finally {
      standIn.failTablePage("community_winrates", 0, null);
    }
    const again = renderCompare(ironcladCards);
    expect(again.result.current.communityLoading).toBe(true);
    await waitFor(() => expect(again.result.current.communityLoading).toBe(false));
    expect(again.result.current.communityData).toMatchObject({ winrates: [{ character: IRONCLAD, wins: 1 }], overview: { total_runs: 10 } });
    await waitFor(() => expect(readCompareCache()[0]?.data.cardPicks).toHaveLength(1));
    expect(readCompareCache()[0]!.data.winrates).toEqual([expect.objectContaining({ character: IRONCLAD, wins: 1 })]);
  });

  it("reads the base set once, then shows it from the cache until the service refreshes its figures", async () => {
    const standIn = stand();
    seedCommunity(standIn);
    const first = renderCompare();
    expect(first.result.current).toMatchObject({ communityData: null, communityLoading: true });
    await waitFor(() => expect(first.result.current.communityLoading).toBe(false));
    expect(first.result.current.communityData).toMatchObject({
      overview: { total_runs: 100, global_winrate: "40.00" },
      deaths: [{ killed_by: "ENCOUNTER.NOB" }, { killed_by: "ENCOUNTER.HEXAGHOST" }],
      // The procedure's average over no players is null, which reads as 0.
      streaks: { avg: 0, max: 0 },
      cardPicks: null,
      ancientStats: null,
    });
    expect(first.result.current.communityData!.winrates).toHaveLength(2);
    expect(readCompareCache()).toMatchObject([{ key: compareCacheKey(pageFilter()), lastRefreshedAt: "2026-03-01T00:00:00+00:00" }]);
    first.unmount();

    standIn.requests.length = 0;
    const again = renderCompare();
    expect(again.result.current).toMatchObject({ communityLoading: false, communityData: { overview: { total_runs: 100 } } });
    await waitFor(() => expect(standIn.requests).toHaveLength(1));
    await new Promise((r) => setTimeout(r, 100));
    expect(dataReads(standIn)).toEqual([]);
    again.unmount();

    standIn.setStatsMetadata({ last_refreshed_at: "2026-03-02T00:00:00+00:00", total_runs: 200, total_contributors: 5 });
    standIn.tables.community_overview[0]!.total_runs = 200;
    const overview = standIn.holdRequests((r) => r.path === "/rest/v1/community_overview");
    const refreshed = renderCompare();
    expect(refreshed.result.current.communityData?.overview?.total_runs).toBe(100);
    await overview.held;
    await waitFor(() => expect(refreshed.result.current.communityRefreshing).toBe(true));
    expect(refreshed.result.current.communityData?.overview?.total_runs).toBe(100);
    overview.release();
    await waitFor(() => expect(refreshed.result.current.communityRefreshing).toBe(false));
    expect(refreshed.result.current.communityData?.overview?.total_runs).toBe(200);
    expect(readCompareCache()[0]!.lastRefreshedAt).toBe("2026-03-02T00:00:00+00:00");
  });

  it("without metadata keeps cached figures and still reads uncached ones", async () => {
    const standIn = stand();
    seedCommunity(standIn);
    const cached = renderCompare();
    await waitFor(() => expect(cached.result.current.communityLoading).toBe(false));
    cached.unmount();
    standIn.setStatsMetadata(null);
    standIn.requests.length = 0;

    const kept = renderCompare();
    await waitFor(() => expect(standIn.requests).toHaveLength(1));
    await new Promise((r) => setTimeout(r, 100));
    expect(dataReads(standIn)).toEqual([]);
    expect(kept.result.current.communityData?.overview?.total_runs).toBe(100);

    kept.rerender({ enabled: true, filter: pageFilter({ player_count: "solo" }), tab: "overview" });
    expect(kept.result.current).toMatchObject({ communityData: null, communityLoading: true });
    await waitFor(() => expect(kept.result.current.communityLoading).toBe(false));
    expect(kept.result.current.communityData?.overview?.total_runs).toBe(100);
    expect(readCompareCache()[0]!.lastRefreshedAt).toBeNull();
  });

  it("never lets a late answer of a filter the user has left replace the current one", async () => {
    const standIn = stand();
    seedCommunity(standIn);
    const ironclad = standIn.holdRequests((r) => `${r.query} ${r.bodyText}`.includes(IRONCLAD));
    const { result, rerender } = renderCompare({ filter: pageFilter({ characters: [IRONCLAD] }) });
    await ironclad.held;

    rerender({ enabled: true, filter: pageFilter({ characters: [SILENT] }), tab: "overview" });
    await waitFor(() => expect(result.current.communityLoading).toBe(false));
    expect(result.current.communityData?.overview).toMatchObject({ total_runs: 20, total_wins: 15 });

    ironclad.release();
    await new Promise((r) => setTimeout(r, 300));
    expect(result.current.communityData?.overview).toMatchObject({ total_runs: 20, total_wins: 15 });
    expect(readCompareCache().map((e) => e.key)).toEqual([compareCacheKey(pageFilter({ characters: [SILENT] }))]);
  });

  it("reads the cards tab once for the single character, with the version, and caches it with the base set", async () => {
    const standIn = stand();
    seedCommunity(standIn);
    standIn.procedureRows.get_card_pick_rates.push({ card_id: "BASH", times_picked: 3 });
    const filter = pageFilter({ characters: [IRONCLAD], build_version: "v0.98.1" });
    const picks = standIn.holdRequests((r) => r.path === "/rest/v1/rpc/get_card_pick_rates");
    const { result, rerender } = renderCompare({ filter, tab: "cards" });
    await picks.held;
    await waitFor(() => expect(result.current.communityCardsLoading).toBe(true));
    picks.release();
    await waitFor(() => expect(result.current.communityCardsLoading).toBe(false));
    expect(result.current.communityData).toMatchObject({ cardPicks: [{ card_id: "BASH" }], cardCorrelation: [] });
    expect(rpcArgs(standIn, "get_card_pick_rates")).toEqual([{ p_character: IRONCLAD, p_game_mode: "standard", p_build_id: "v0.98.1" }]);
    // The version narrows the tab figures only.
    expect(rpcArgs(standIn, "get_community_death_stats")).toEqual([{ p_game_mode: "standard", p_character: IRONCLAD }]);
    expect(readCompareCache()[0]!.data.cardPicks).toEqual([{ card_id: "BASH", times_picked: 3 }]);

    rerender({ enabled: true, filter, tab: "overview" });
    rerender({ enabled: true, filter, tab: "cards" });
    await new Promise((r) => setTimeout(r, 100));
    expect(rpcRequests(standIn, "get_card_pick_rates")).toHaveLength(1);
  });

  it("marks a tab's figures cut short on top of cached ones, keeps them out of the cache, and clears the mark with the whole read of another filter", async () => {
    const standIn = stand();
    seedCommunity(standIn);
    standIn.setMaxRows(500);
    standIn.procedureRows.get_relic_stats.push(...Array.from({ length: 1200 }, (_, i) => ({ character: IRONCLAD, relic_id: `RELIC.R${i}`, runs_with: 1, wins_with: 1 })));
    standIn.procedureRows.get_potion_stats.push({ potion_id: "POTION.FIRE" });
    const ironclad = pageFilter({ characters: [IRONCLAD] });
    const base = renderCompare({ filter: ironclad });
    await waitFor(() => expect(base.result.current.communityLoading).toBe(false));
    base.unmount();

    standIn.failProcedurePage("get_relic_stats", 1000, { status: 503 });
    try {
      const { result, rerender } = renderCompare({ filter: ironclad, tab: "relics" });
      expect(result.current.communityData).not.toBeNull();
      await waitFor(() => expect(result.current.communityData!.relicStats).toHaveLength(1000));
      expect(result.current.communityIncomplete).toEqual(["relicStats"]);
      expect(readCompareCache()[0]!.data.relicStats).toBeNull();

      standIn.failProcedurePage("get_relic_stats", 1000, null);
      rerender({ enabled: true, filter: pageFilter({ characters: [IRONCLAD], player_count: "solo" }), tab: "relics" });
      await waitFor(() => expect(result.current.communityData?.relicStats).toHaveLength(1200));
      expect(result.current.communityIncomplete).toEqual([]);
    } finally {
      standIn.failProcedurePage("get_relic_stats", 1000, null);
    }
  });

  it("with two characters reads no card or relic figures, and the ancients of all characters", async () => {
    const standIn = stand();
    seedCommunity(standIn);
    standIn.procedureRows.get_community_ancient_stats.push({ ancient_id: "NEOW" });
    const filter = pageFilter({ characters: [IRONCLAD, SILENT] });
    const { result, rerender } = renderCompare({ filter, tab: "cards" });
    await waitFor(() => expect(result.current.communityLoading).toBe(false));
    rerender({ enabled: true, filter, tab: "relics" });
    rerender({ enabled: true, filter, tab: "ancients" });
    await waitFor(() => expect(result.current.communityData?.ancientStats).toEqual([{ ancient_id: "NEOW" }]));
    expect(result.current.communityAncientsLoading).toBe(false);
    expect(result.current.communityData).toMatchObject({ cardPicks: null, relicStats: null, potionStats: null });
    for (const name of ["get_card_pick_rates", "get_card_victory_correlation", "get_relic_stats", "get_potion_stats"]) {
      expect(rpcRequests(standIn, name)).toHaveLength(0);
    }
    expect(rpcArgs(standIn, "get_community_ancient_stats")).toEqual([{ p_character: null, p_game_mode: "standard" }]);
  });

  it("answers nothing and reads nothing while disabled", async () => {
    const standIn = stand();
    seedCommunity(standIn);
    const { result } = renderCompare({ enabled: false, tab: "cards" });
    await new Promise((r) => setTimeout(r, 100));
    expect(result.current).toEqual({
      communityData: null,
      communityLoading: false,
      communityRefreshing: false,
      communityCardsLoading: false,
      communityRelicsLoading: false,
      communityAncientsLoading: false,
      communityIncomplete: [],
    });
    expect(standIn.requests).toEqual([]);
  });
});
