import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { I18nextProvider } from "react-i18next";
import { createMemoryRouter, RouterProvider } from "react-router";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { i18n } from "../../i18n";
import { communityStatsStore, setCommunityConnection, whole } from "./data";
import { IRONCLAD, SILENT, rpcRequests, tableQueries, useCommunityStandIn, type ServiceStandIn } from "./data/communityTestSupport";
import { GlobalStatsPage } from "./GlobalStatsPage";

const stand = useCommunityStandIn();

globalThis.ResizeObserver ??= class {
  observe() {}
  unobserve() {}
  disconnect() {}
};

const REFRESHED = "2026-03-01T12:00:00+00:00";
const MODDED_FIRST = "CHARACTER.APPRENTICE";
const standard = { game_mode: "standard", player_count: 1 };
const winrate = (character: string, ascension: number, build_id: string, wins: number, losses: number, abandons: number) => ({
  ...standard,
  character,
  ascension,
  build_id,
  total_runs: wins + losses + abandons,
  wins,
  losses,
  abandons,
});

/**
 * Rows of a modded character, which the pages leave out, sorting before every
 * other: with `count` of them, the figures lie beyond the first answers of a read.
 */
const moddedRows = (count: number) => Array.from({ length: count }, (_, i) => ({ ...winrate(MODDED_FIRST, 0, "v0.103.2", 0, 0, 0), player_count: 2 + i }));

/**
 * 40 standard runs: Ironclad 16 (5 wins, 9 losses, 2 abandons), Silent 24 (12, 10, 2);
 * a daily row the page's default game mode leaves out; 600 modded rows ahead of them.
 */
function seed(standIn: ServiceStandIn, builds = ["v0.103.2", "v0.106.1"], padding = 600) {
  standIn.setStatsMetadata({ last_refreshed_at: REFRESHED, total_runs: 40, total_contributors: 7 });
  standIn.seedTable("community_overview", [
    { ...standard, character: IRONCLAD, total_runs: 16, total_wins: 5, total_losses: 9, total_abandons: 2, avg_run_time_ms: 1000, avg_ascension: 2.5 },
    { ...standard, character: SILENT, total_runs: 24, total_wins: 12, total_losses: 10, total_abandons: 2, avg_run_time_ms: 1000, avg_ascension: 3.75 },
    { game_mode: "daily", player_count: 1, character: SILENT, total_runs: 500, total_wins: 500, total_losses: 0, total_abandons: 0 },
  ]);
  standIn.seedTable("community_winrates", [
    winrate(IRONCLAD, 0, builds[0]!, 4, 5, 1),
    winrate(IRONCLAD, 5, builds[1] ?? builds[0]!, 1, 4, 1),
    winrate(SILENT, 0, builds[0]!, 10, 8, 2),
    winrate(SILENT, 10, builds[1] ?? builds[0]!, 2, 2, 0),
    { ...winrate(SILENT, 0, builds[0]!, 500, 0, 0), game_mode: "daily" },
    ...moddedRows(padding),
  ]);
}

function renderPage(path = "/global-stats") {
  const router = createMemoryRouter([{ path: "/global-stats", element: <GlobalStatsPage /> }], { initialEntries: [path] });
  render(
    <I18nextProvider i18n={i18n}>
      <RouterProvider router={router} />
    </I18nextProvider>,
  );
  return router;
}

const kpiTexts = () => within(screen.getByTestId("kpi-cards")).getAllByTestId("kpi-card").map((card) => card.textContent);
const LONG = { timeout: 60_000 };

beforeEach(() => {
  communityStatsStore.setState({ lastRefreshedAt: null, metadata: null, byFilters: {}, byCharacter: {} });
  // Below the 1000 rows the page asks for at a time: every read must go on past a short answer.
  stand().setMaxRows(500);
});

// Each test renders lazily loaded views against a real service stand-in; a loaded machine needs the room.
describe("GlobalStatsPage", () => {
  it("shows the community's key figures, counts and refresh line, and narrows them by result", async () => {
    seed(stand());
    renderPage();
    await waitFor(() => expect(kpiTexts()).toEqual(["Community runs4017W / 19L / 4A", "Global winrate42.5%", "Players7", "Avg ascension3.3"]), LONG);
    expect(screen.getByTestId("filter-count")).toHaveTextContent("40 / 40 runs");
    expect(screen.getByTestId("community-last-updated")).toHaveTextContent("40 runs analyzed");
    expect(screen.getByRole("tab", { name: "Overview" })).toHaveAttribute("aria-selected", "true");

    fireEvent.click(screen.getByRole("button", { name: "✓ Win" }));
    await waitFor(() => expect(kpiTexts().slice(0, 2)).toEqual(["Community runs1717W / 0L / 0A", "Global winrate100.0%"]), LONG);
    expect(screen.getByTestId("filter-count")).toHaveTextContent("17 / 40 runs");
  });

  it.each([
    ["two builds", ["v0.103.2", "v0.106.1"], true],
    ["a single build", ["v0.103.2"], false],
  ])("offers a version choice only for %s", async (_case, builds, shown) => {
    seed(stand(), builds);
    renderPage();
    await screen.findByText("Ascension", { selector: "span" }, LONG);
    expect(screen.queryByText("Version", { selector: "span" }) !== null).toBe(shown);
  });

  it("draws the runs tab from the rows of the chosen characters and reads each list once", async () => {
    const standIn = stand();
    seed(standIn);
    standIn.procedureRows.get_community_damage_taken.push(
      { character: IRONCLAD, ascension: 0, build_id: "v0.103.2", name: "ENCOUNTER.SLIMES", encounter_type: "normal", total_damage: 30, encounter_count: 10 },
      { character: IRONCLAD, ascension: 5, build_id: "v0.106.1", name: "ENCOUNTER.SLIMES", encounter_type: "normal", total_damage: 50, encounter_count: 10 },
      { character: SILENT, ascension: 0, build_id: "v0.103.2", name: "ENCOUNTER.NOB", encounter_type: "elite", total_damage: 90, encounter_count: 3 },
    );
    localStorage.setItem("zorv:global-stats-characters", JSON.stringify([IRONCLAD]));
    renderPage("/global-stats?tab=runs");
    const list = await screen.findByRole("list", {}, LONG);
    // Ironclad's two slime fights: 80 damage over 20 fights.
    expect(within(list).getAllByRole("listitem").map((item) => item.textContent)).toEqual(["Slimes"]);
    expect(list).toHaveTextContent("4.0");
    expect(rpcRequests(standIn, "get_community_death_stats")).toHaveLength(1);
  });

  it("shows the relics of the chosen characters against their wins and losses", async () => {
    const standIn = stand();
    seed(standIn);
    standIn.procedureRows.get_relic_stats.push(
      { character: SILENT, relic_id: "RELIC.VAJRA", runs_with: 8, wins_with: 6, losses_with: 2 },
      { character: IRONCLAD, relic_id: "RELIC.VAJRA", runs_with: 100, wins_with: 1, losses_with: 99 },
    );
    localStorage.setItem("zorv:global-stats-characters", JSON.stringify([SILENT]));
    renderPage("/global-stats?tab=relics");
    const row = (await screen.findByText("Vajra", {}, LONG)).closest("tr")!;
    // 6 of Silent's 12 wins held the relic, and 2 of its 10 losses.
    expect(within(row).getByText("50.0%")).toBeInTheDocument();
    expect(within(row).getByText("20.0%")).toBeInTheDocument();
  });

  it("reads card figures only while exactly one character is chosen, and shows that character's cards and ancients", async () => {
    const standIn = stand();
    seed(standIn);
    standIn.procedureRows.get_card_pick_rates.push({ card_id: "CARD.BASH", is_upgraded: false, times_offered: 40, times_picked: 10 });
    standIn.procedureRows.get_community_ancient_stats.push(
      { character: SILENT, ancient_id: "EVENT.NEOW", blessing_id: "VAJRA", offered: 10, picked: 4, wins_when_picked: 2 },
      { character: IRONCLAD, ancient_id: "EVENT.NEOW", blessing_id: "ANCHOR", offered: 10, picked: 4, wins_when_picked: 2 },
    );
    standIn.seedTable("community_ancient_acts", [{ ancient_id: "EVENT.NEOW", act_index: 0, encounters: 5 }]);
    localStorage.setItem("zorv:global-stats-characters", JSON.stringify([IRONCLAD, SILENT]));
    renderPage("/global-stats?tab=cards");
    const hint = "Select a character to view detailed card pick rates and victory correlations.";
    await within(await screen.findByTestId("global-tab-cards", {}, LONG)).findByText(hint, {}, LONG);
    fireEvent.click(screen.getByRole("tab", { name: "Ancients" }));
    const callout = await within(await screen.findByTestId("global-tab-ancients", {}, LONG)).findByText(hint, {}, LONG);
    await waitFor(() => expect(rpcRequests(standIn, "get_community_ancient_stats")).toHaveLength(1), LONG);
    expect(rpcRequests(standIn, "get_card_pick_rates")).toHaveLength(0);

    fireEvent.click(within(callout.closest("div")!.parentElement!).getByTitle("Silent"));
    expect(await screen.findByText("Vajra", {}, LONG)).toBeInTheDocument();
    expect(screen.queryByText("Anchor")).toBeNull();

    fireEvent.click(screen.getByRole("tab", { name: "Cards" }));
    const row = (await screen.findByText("Bash", {}, LONG)).closest("tr")!;
    expect(within(row).getByText("25.0%")).toBeInTheDocument();
    expect(rpcRequests(standIn, "get_card_pick_rates").map((r) => JSON.parse(r.bodyText))).toEqual([{ p_character: SILENT, p_game_mode: "standard" }]);
  });

  it.each([
    ["reads nothing more while the service's figures are unchanged", REFRESHED, ["/rest/v1/community_stats_metadata"], "Community runs123W / 8L / 1A"],
    [
      "reads them again once the service refreshed its figures",
      "2026-02-01T00:00:00+00:00",
      // The win rates take two answers of at most 500 rows.
      ["/rest/v1/community_stats_metadata", "/rest/v1/community_overview", "/rest/v1/community_winrates", "/rest/v1/community_winrates"],
      "Community runs4017W / 19L / 4A",
    ],
  ])("opens at once with the stored figures, and %s", async (_case, storedRefresh, paths, shownAfter) => {
    const standIn = stand();
    seed(standIn);
    communityStatsStore.getState().setMetadata({ last_refreshed_at: storedRefresh, total_runs: 40, total_contributors: 6 });
    communityStatsStore.getState().setEntry(
      { game_mode: "standard" },
      {
        overview: whole({ total_runs: 12, total_wins: 3, total_losses: 8, total_abandons: 1, global_winrate: "25.00", avg_run_time_ms: 0, avg_ascension: 1 }),
        winrates: whole([winrate(SILENT, 0, "v0.103.2", 3, 8, 1)]),
      },
    );
    const hold = standIn.holdRequests(() => true);
    try {
      renderPage();
      // Every request is still waiting: the figures come from the store.
      await screen.findByTestId("kpi-cards", {}, LONG);
      expect(kpiTexts()).toEqual(["Community runs123W / 8L / 1A", "Global winrate25.0%", "Players6", "Avg ascension1.0"]);
    } finally {
      hold.release();
    }
    // The new metadata is shown; a read it decided on is under way by then.
    await waitFor(() => expect(kpiTexts()[2]).toBe("Players7"), LONG);
    await waitFor(() => expect(kpiTexts()[0]).toBe(shownAfter), LONG);
    await new Promise((resolve) => setTimeout(resolve, 200));
    expect(standIn.requests.map((r) => r.path).sort()).toEqual([...paths].sort());
  });

  it.each([
    {
      read: "win rates",
      tab: "overview",
      field: "winrates",
      cap: 500,
      // Ironclad's and Silent's rows lie beyond the 1000 modded rows read before the failure.
      fail: (standIn: ServiceStandIn, failure: { status: number } | null) => standIn.failTablePage("community_winrates", 1000, failure),
      requests: (standIn: ServiceStandIn) => tableQueries(standIn, "community_winrates").length,
      partial: async () => {
        fireEvent.click(await screen.findByRole("button", { name: "✓ Win" }, LONG));
        await waitFor(() => expect(kpiTexts()[0]).toBe("Community runs00W / 0L / 0A"), LONG);
      },
      // The result chosen before stays chosen.
      whole: async () => waitFor(() => expect(kpiTexts()[0]).toBe("Community runs1717W / 0L / 0A"), LONG),
    },
    {
      read: "relic figures",
      tab: "relics",
      field: "relics",
      // Answers of 50 rows keep the relic table small.
      cap: 50,
      fail: (standIn: ServiceStandIn, failure: { status: number } | null) => standIn.failProcedurePage("get_relic_stats", 50, failure),
      requests: (standIn: ServiceStandIn) => rpcRequests(standIn, "get_relic_stats").length,
      partial: async () => expect(await screen.findByText("Vajra", {}, LONG)).toBeInTheDocument(),
      whole: async () => {
        expect(await screen.findByText("Vajra", {}, LONG)).toBeInTheDocument();
        await waitFor(() => expect(communityStatsStore.getState().getEntry({ game_mode: "standard" })?.relics).toHaveLength(60), LONG);
      },
    },
  ])("shows the $read read before a failure, keeps none of them, and reads them whole at the next start", async ({ tab, field, cap, fail, requests, partial, whole }) => {
    const standIn = stand();
    standIn.setMaxRows(cap);
    seed(standIn, ["v0.103.2"], 1100);
    standIn.procedureRows.get_relic_stats.push(
      { character: SILENT, relic_id: "RELIC.VAJRA", runs_with: 5000, wins_with: 5000, losses_with: 0 },
      ...Array.from({ length: 59 }, (_, i) => ({ character: SILENT, relic_id: `RELIC.RELIC_${i}`, runs_with: 10, wins_with: 0, losses_with: 10 })),
    );
    fail(standIn, { status: 503 });
    const first = renderPage(`/global-stats?tab=${tab}`);
    try {
      await partial();
      await waitFor(() => expect(console.error).toHaveBeenCalledWith("[Supabase]", expect.stringMatching(/ failed:$/), expect.anything()), LONG);
      expect((await screen.findAllByTestId("community-incomplete", {}, LONG))[0]).toHaveTextContent("Incomplete: some rows could not be read");
    } finally {
      fail(standIn, null);
    }
    const stored = JSON.parse(localStorage.getItem("zorv_community_stats_v4")!) as { state: { byFilters: Record<string, Record<string, unknown>> } };
    expect(Object.values(stored.state.byFilters).some((entry) => field in entry)).toBe(false);
    first.dispose();
    cleanup();

    // A new start with the service well again, its figures unchanged.
    communityStatsStore.setState({ lastRefreshedAt: null, metadata: null, byFilters: {}, byCharacter: {} });
    localStorage.setItem("zorv_community_stats_v4", JSON.stringify(stored));
    await communityStatsStore.persist.rehydrate();
    const before = requests(standIn);
    renderPage(`/global-stats?tab=${tab}`);
    await whole();
    expect(requests(standIn)).toBeGreaterThan(before);
    expect(screen.queryByTestId("community-incomplete")).toBeNull();
  });

  it("says under the damage card that its rows came only in part, and shows a dash for the players it could not read", async () => {
    const standIn = stand();
    seed(standIn);
    standIn.setStatsMetadata(null);
    // 600 fights of one encounter, then the encounter that hurts most; the answer holding it fails.
    const fight = (name: string, total_damage: number) => ({ character: IRONCLAD, ascension: 0, build_id: "v0.103.2", name, encounter_type: "normal", total_damage, encounter_count: 1 });
    standIn.procedureRows.get_community_damage_taken.push(...Array.from({ length: 600 }, () => fight("ENCOUNTER.SLIMES", 5)), fight("ENCOUNTER.NOB", 90));
    standIn.procedureRows.get_community_death_stats.push({ character: IRONCLAD, ascension: 0, build_id: "v0.103.2", killed_by: "ENCOUNTER.NOB", death_count: 3 });
    standIn.failProcedurePage("get_community_damage_taken", 500, { status: 503 });
    try {
      renderPage("/global-stats?tab=runs");
      const note = await screen.findByTestId("community-incomplete", {}, LONG);
      expect(note.parentElement).toHaveTextContent("Damage taken by encounter");
      await waitFor(() => expect(within(screen.getByRole("list")).getAllByRole("listitem").map((item) => item.textContent)).toEqual(["Slimes"]), LONG);
      // The deaths came whole: their card says nothing.
      expect(screen.getAllByTestId("community-incomplete")).toHaveLength(1);
    } finally {
      standIn.failProcedurePage("get_community_damage_taken", 500, null);
    }
    fireEvent.click(screen.getByRole("tab", { name: "Overview" }));
    await waitFor(() => expect(kpiTexts()).toEqual(["Community runs4017W / 19L / 4A", "Global winrate42.5%", "Players—", "Avg ascension3.3"]), LONG);
  });

  it("shows the relics when the storage quota refuses them, and logs that once", async () => {
    const standIn = stand();
    seed(standIn);
    standIn.procedureRows.get_relic_stats.push({ character: SILENT, relic_id: "RELIC.VAJRA", runs_with: 8, wins_with: 6, losses_with: 2 });
    const setItem = Storage.prototype.setItem;
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(function (this: Storage, key: string, value: string) {
      if (key === "zorv_community_stats_v4") throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      setItem.call(this, key, value);
    });
    renderPage("/global-stats?tab=relics");
    expect(await screen.findByText("Vajra", {}, LONG)).toBeInTheDocument();
    await waitFor(() => expect(rpcRequests(standIn, "get_relic_stats")).toHaveLength(1), LONG);
    const refused = vi.mocked(console.error).mock.calls.filter((call) => String(call[1]).startsWith("Storing zorv_community_stats_v4 failed"));
    expect(refused).toEqual([["[Supabase]", expect.stringMatching(/^Storing zorv_community_stats_v4 failed \(\d+ characters\):$/), "The quota has been exceeded."]]);
  });

  it("says it is offline when the service fails and nothing is stored, and logs the failure", async () => {
    const standIn = stand();
    seed(standIn);
    standIn.setStatsMetadata(null);
    standIn.failTablePage("community_overview", 0, { status: 503, body: { message: "service unavailable" } });
    try {
      renderPage();
      expect(await screen.findByTestId("community-offline", {}, LONG)).toHaveTextContent("Community stats unavailable — you are offline.");
      expect(console.error).toHaveBeenCalledWith("[Supabase]", "fetchCommunityOverview failed:", "service unavailable");
    } finally {
      standIn.failTablePage("community_overview", 0, null);
    }
  });

  it("is offline without a service, and keeps showing what it stored", async () => {
    const standIn = stand();
    setCommunityConnection(null);
    try {
      const { unmount } = render(
        <I18nextProvider i18n={i18n}>
          <RouterProvider router={createMemoryRouter([{ path: "/", element: <GlobalStatsPage /> }])} />
        </I18nextProvider>,
      );
      expect(await screen.findByTestId("community-offline", {}, LONG)).toBeInTheDocument();
      unmount();

      communityStatsStore.getState().setEntry({ game_mode: "standard" }, {
        overview: whole({ total_runs: 12, total_wins: 3, total_losses: 8, total_abandons: 1, global_winrate: "25.00", avg_run_time_ms: 0, avg_ascension: 1 }),
      });
      renderPage();
      await waitFor(() => expect(screen.getByTestId("filter-count")).toHaveTextContent("12 / 12 runs"), LONG);
      expect(screen.queryByTestId("community-offline")).toBeNull();
    } finally {
      setCommunityConnection({ url: standIn.url, key: standIn.key });
    }
  });
});
