import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { I18nextProvider } from "react-i18next";
import { createMemoryRouter, RouterProvider } from "react-router";
import { describe, expect, it } from "vitest";
import { i18n } from "../../i18n";
import { CHAR_RPC_CACHE_KEY, CHAR_STATS_CACHE_KEY } from "./character/characterCache";
import { CharacterStatsPage } from "./CharacterStatsPage";
import { setCommunityConnection } from "./data";
import { IRONCLAD, SILENT, rpcRequests, tableQueries, useCommunityStandIn, type ServiceStandIn } from "./data/communityTestSupport";

const stand = useCommunityStandIn();

globalThis.ResizeObserver ??= class {
  observe() {}
  unobserve() {}
  disconnect() {}
};

const LONG = { timeout: 60_000 };
const row = (character: string, ascension: number, build_id: string, wins: number, losses: number, abandons: number) => ({
  game_mode: "standard",
  player_count: 1,
  character,
  ascension,
  build_id,
  total_runs: wins + losses + abandons,
  wins,
  losses,
  abandons,
});

/** Silent: 24 runs (12 wins, 10 losses, 2 abandons) at ascensions 0 and 10; Ironclad's rows must never count. */
function seed(standIn: ServiceStandIn) {
  standIn.setStatsMetadata({ last_refreshed_at: "2026-03-01T12:00:00+00:00", total_runs: 64, total_contributors: 7 });
  standIn.seedTable("community_winrates", [row(SILENT, 0, "v0.103.2", 10, 8, 2), row(SILENT, 10, "v0.106.1", 2, 2, 0), row(IRONCLAD, 0, "v0.103.2", 40, 0, 0)]);
  standIn.procedureRows.get_relic_stats.push(
    { character: SILENT, relic_id: "RELIC.VAJRA", runs_with: 8, wins_with: 6, losses_with: 2 },
    { character: IRONCLAD, relic_id: "RELIC.ANCHOR", runs_with: 50, wins_with: 25, losses_with: 25 },
  );
}

function renderPage(slug = "silent") {
  const router = createMemoryRouter(
    [
      { path: "/global-stats/:characterSlug", element: <CharacterStatsPage /> },
      { path: "/global-stats", element: <p>global page</p> },
    ],
    { initialEntries: [`/global-stats/${slug}`] },
  );
  const view = render(
    <I18nextProvider i18n={i18n}>
      <RouterProvider router={router} />
    </I18nextProvider>,
  );
  return { router, unmount: view.unmount };
}

const kpiTexts = () => within(screen.getByTestId("kpi-cards")).getAllByTestId("kpi-card").map((card) => card.textContent);

// Each test renders lazily loaded views against a real service stand-in; a loaded machine needs the room.
describe("CharacterStatsPage", () => {
  it("shows the character's figures, narrows them locally and reads its cards and relics with the filter", async () => {
    const standIn = stand();
    seed(standIn);
    const { router } = renderPage();
    expect(screen.getByRole("heading", { name: "Silent" })).toBeInTheDocument();
    await waitFor(() => expect(kpiTexts()).toEqual(["Community runs2412W / 10L / 2A", "Global winrate50.0%", "Avg ascension1.7"]), LONG);
    expect(screen.getByTestId("filter-count")).toHaveTextContent("24 / 24 runs");
    // 6 of Silent's 12 wins held the relic; Ironclad's relic is not Silent's.
    const relic = (await screen.findByText("Vajra", {}, LONG)).closest("tr")!;
    expect(within(relic).getByText("50.0%")).toBeInTheDocument();
    expect(screen.queryByText("Anchor")).toBeNull();

    const select = (label: string) => screen.getByText(label, { selector: "span" }).parentElement!.parentElement!.querySelector("select")!;
    fireEvent.change(select("Version"), { target: { value: "v0.106.1" } });
    await waitFor(() => expect(kpiTexts()).toEqual(["Community runs42W / 2L / 0A", "Global winrate50.0%", "Avg ascension10.0"]), LONG);
    expect(screen.getByTestId("filter-count")).toHaveTextContent("4 / 24 runs");
    await waitFor(() => expect(rpcRequests(standIn, "get_relic_stats")).toHaveLength(2), LONG);
    expect(JSON.parse(rpcRequests(standIn, "get_relic_stats")[1]!.bodyText)).toEqual({ p_character: SILENT, p_game_mode: "standard", p_build_id: "v0.106.1" });
    // The base data do not depend on the build: they are not read again.
    expect(tableQueries(standIn, "community_winrates")).toHaveLength(1);

    fireEvent.click(screen.getByRole("button", { name: /Global Statistics/ }));
    expect(router.state.location.pathname).toBe("/global-stats");
  });

  it("keeps its filter bar while the figures of a new game mode load", async () => {
    const standIn = stand();
    seed(standIn);
    renderPage();
    await waitFor(() => expect(screen.getByTestId("filter-count")).toHaveTextContent("24 / 24 runs"), LONG);
    const modeSelect = () => screen.getByText("Game mode", { selector: "span" }).parentElement!.parentElement!.querySelector("select")!;
    const before = modeSelect();
    const hold = standIn.holdRequests(() => true);
    try {
      fireEvent.change(before, { target: { value: "daily" } });
      await hold.held;
      // The reads of the new mode are out: the same control is still there, showing the choice.
      expect(modeSelect()).toBe(before);
      expect(before.value).toBe("daily");
    } finally {
      hold.release();
    }
  });

  it("opens a second time within 30 minutes with the cached figures, and still reads them again", async () => {
    const standIn = stand();
    seed(standIn);
    const first = renderPage();
    await waitFor(() => expect(kpiTexts()[0]).toBe("Community runs2412W / 10L / 2A"), LONG);
    await screen.findByText("Vajra", {}, LONG);
    first.unmount();
    expect(localStorage.getItem(CHAR_STATS_CACHE_KEY)).toContain(SILENT);
    expect(localStorage.getItem(CHAR_RPC_CACHE_KEY)).toContain("RELIC.VAJRA");

    standIn.requests.length = 0;
    const hold = standIn.holdRequests(() => true);
    try {
      renderPage();
      // Nothing has been answered yet.
      expect(kpiTexts()[0]).toBe("Community runs2412W / 10L / 2A");
      expect(await screen.findByText("Vajra", {}, LONG)).toBeInTheDocument();
    } finally {
      hold.release();
    }
    await waitFor(() => expect(tableQueries(standIn, "community_winrates")).toHaveLength(1), LONG);
    await waitFor(() => expect(rpcRequests(standIn, "get_relic_stats")).toHaveLength(1), LONG);
  });

  it("says under the relic table that its rows came only in part, keeps none of the card and relic figures, and shows them whole next time", async () => {
    const standIn = stand();
    seed(standIn);
    standIn.setMaxRows(2);
    standIn.procedureRows.get_relic_stats.push(
      { character: SILENT, relic_id: "RELIC.ANCHOR", runs_with: 4, wins_with: 1, losses_with: 3 },
      { character: SILENT, relic_id: "RELIC.LANTERN", runs_with: 6, wins_with: 4, losses_with: 2 },
    );
    standIn.failProcedurePage("get_relic_stats", 2, { status: 503 });
    try {
      const first = renderPage();
      const note = await screen.findByTestId("community-incomplete", {}, LONG);
      expect(note.parentElement).toHaveTextContent("Community relic winrates");
      expect(await screen.findByText("Vajra", {}, LONG)).toBeInTheDocument();
      expect(screen.queryByText("Lantern")).toBeNull();
      expect(localStorage.getItem(CHAR_RPC_CACHE_KEY)).toBeNull();
      first.unmount();
    } finally {
      standIn.failProcedurePage("get_relic_stats", 2, null);
    }
    renderPage();
    expect(await screen.findByText("Lantern", {}, LONG)).toBeInTheDocument();
    expect(screen.queryByTestId("community-incomplete")).toBeNull();
    await waitFor(() => expect(localStorage.getItem(CHAR_RPC_CACHE_KEY)).toContain("RELIC.LANTERN"), LONG);
  });

  it("says it is offline without a service and nothing cached", async () => {
    const standIn = stand();
    setCommunityConnection(null);
    try {
      renderPage();
      expect(await screen.findByTestId("community-offline", {}, LONG)).toHaveTextContent("Community stats unavailable — you are offline.");
    } finally {
      setCommunityConnection({ url: standIn.url, key: standIn.key });
    }
  });

  it("says it is offline when the service fails, logs why, and keeps cached figures instead", async () => {
    const standIn = stand();
    seed(standIn);
    standIn.failTablePage("community_winrates", 0, { status: 500, body: { message: "statement timeout" } });
    try {
      const first = renderPage();
      expect(await screen.findByTestId("community-offline", {}, LONG)).toBeInTheDocument();
      expect(console.error).toHaveBeenCalledWith("[Supabase]", "fetchCommunityWinrates failed:", "statement timeout");
      first.unmount();

      standIn.failTablePage("community_winrates", 0, null);
      const second = renderPage();
      await waitFor(() => expect(kpiTexts()[0]).toBe("Community runs2412W / 10L / 2A"), LONG);
      second.unmount();

      standIn.failTablePage("community_winrates", 0, { status: 500, body: { message: "statement timeout" } });
      renderPage();
      await waitFor(() => expect(tableQueries(standIn, "community_winrates")).toHaveLength(3), LONG);
      await waitFor(() => expect(screen.getByTestId("filter-count")).toHaveTextContent("24 / 24 runs"), LONG);
      expect(screen.queryByTestId("community-offline")).toBeNull();
    } finally {
      standIn.failTablePage("community_winrates", 0, null);
    }
  });
});
