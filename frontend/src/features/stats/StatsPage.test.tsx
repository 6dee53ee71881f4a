import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { I18nextProvider } from "react-i18next";
import { createMemoryRouter, RouterProvider } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { AppStateContext, type AppState } from "../../app/AppStateContext";
import { runNavigationStore } from "../../app/navigation/runNavigationStore";
import { i18n } from "../../i18n";
import { createFakeTransport, setTransport, type FakeTransport } from "../../ipc";
import { COMPARE_STORAGE_KEY, StatsPage } from "./StatsPage";
import { FILTER_DEBOUNCE_MS } from "./page/useStatsData";
import { emptySummary, summaryOf } from "./testFixtures";
import type { StatsSummary } from "./types";

const appState = (runsVersion: number): AppState => ({
  config: { steam_id: "1", profile: "p" },
  setConfig: () => {},
  updater: { status: "idle" } as unknown as AppState["updater"],
  runsVersion,
});

globalThis.ResizeObserver ??= class {
  observe() {}
  unobserve() {}
  disconnect() {}
};

interface Backend {
  /** The unfiltered summary: the runs there are. */
  all: StatsSummary;
  filtered?: (filter: unknown) => StatsSummary | Promise<StatsSummary>;
  versions?: string[] | "fail";
}

/** The run keys the application holds (it reloads them on each "runs-updated"), one per run of `all`. */
const holdKeys = (backend: Backend) => runNavigationStore.getState().setTimestamps(Array.from({ length: backend.all.total_runs }, (_, i) => 1000 - i));

function renderPage(backend: Backend, path = "/stats") {
  holdKeys(backend);
  const transport: FakeTransport = createFakeTransport({
    get_stats_summary: (args) => (args.filter === null ? backend.all : (backend.filtered?.(args.filter) ?? backend.all)),
    get_filter_options: () => {
      if (backend.versions === "fail") throw "history folder gone";
      return {
        characters: backend.all.by_character.map((row) => row.character).sort(),
        ascensions: backend.all.by_ascension.map((row) => row.ascension),
        acts: [],
        build_versions: backend.versions ?? [],
      };
    },
    get_all_runs: () => [],
  });
  setTransport(transport);
  const router = createMemoryRouter([{ path: "/stats", element: <StatsPage /> }, { path: "/account", element: <p>account page</p> }], { initialEntries: [path] });
  const tree = (version: number) => (
    <I18nextProvider i18n={i18n}>
      <AppStateContext.Provider value={appState(version)}>
        <RouterProvider router={router} />
      </AppStateContext.Provider>
    </I18nextProvider>
  );
  const view = render(tree(0));
  const summaryFilters = () => transport.calls.filter((c) => c.cmd === "get_stats_summary").map((c) => c.args.filter);
  const commands = () => transport.calls.map((c) => c.cmd);
  const bump = (version: number) => {
    holdKeys(backend);
    view.rerender(tree(version));
  };
  return { router, summaryFilters, commands, bump };
}

beforeEach(() => localStorage.clear());
afterEach(() => vi.useRealTimers());

describe("StatsPage", () => {
  it("without any run shows neither filters nor tabs, and says so", async () => {
    renderPage({ all: emptySummary() });
    expect(await screen.findByTestId("stats-empty")).toHaveTextContent("No data match the current filters");
    expect(screen.queryByTestId("filter-bar")).toBeNull();
    expect(screen.queryByRole("tablist")).toBeNull();
  });

  it("counts the filtered runs against all runs and shows the overview figures", async () => {
    const { summaryFilters } = renderPage({ all: summaryOf(3, 2), filtered: () => summaryOf(2, 2) });
    await waitFor(() => expect(screen.getByTestId("filter-count")).toHaveTextContent("4 / 5 runs"));
    // One summary, with the stored default game mode; the lists and the count of all runs need no other.
    expect(summaryFilters()).toEqual([{ game_mode: ["standard"] }]);
    expect(screen.getByRole("tab", { name: "Overview" })).toHaveAttribute("aria-selected", "true");
    expect(await screen.findByText("50.0%")).toBeInTheDocument();
    expect(screen.getByText("1h 2m")).toBeInTheDocument();
  });

  it("sends one request for a burst of filter changes, with the last filter", async () => {
    const { summaryFilters } = renderPage({ all: summaryOf(3, 2) });
    await screen.findByTestId("filter-bar");
    await waitFor(() => expect(summaryFilters()).toHaveLength(1));
    vi.useFakeTimers();
    const select = (label: string) => screen.getByText(label, { selector: "span" }).parentElement!.parentElement!.querySelector("select")!;
    fireEvent.change(select("Game mode"), { target: { value: "daily" } });
    fireEvent.change(select("Players"), { target: { value: "solo" } });
    fireEvent.change(select("Game mode"), { target: { value: "" } });
    act(() => vi.advanceTimersByTime(FILTER_DEBOUNCE_MS - 1));
    expect(summaryFilters()).toHaveLength(1);
    act(() => vi.advanceTimersByTime(1));
    expect(summaryFilters().slice(1)).toEqual([{ player_count: "solo" }]);
  });

  it("keeps the filter bar and the control in use while a new summary loads", async () => {
    let answer: (summary: StatsSummary) => void = () => {};
    const backend: Backend = { all: summaryOf(3, 2) };
    const { summaryFilters } = renderPage(backend);
    await waitFor(() => expect(screen.getByTestId("filter-count")).toHaveTextContent("5 / 5 runs"));
    backend.filtered = () => new Promise<StatsSummary>((resolve) => (answer = resolve));
    const select = screen.getByText("Players", { selector: "span" }).parentElement!.parentElement!.querySelector("select")!;
    select.focus();
    fireEvent.change(select, { target: { value: "solo" } });
    await waitFor(() => expect(summaryFilters()).toHaveLength(2));
    // The answer is still out: the same control is there, with the focus and the choice.
    expect(screen.getByTestId("filter-bar")).toContainElement(select);
    expect(document.activeElement).toBe(select);
    expect(select.value).toBe("solo");
    act(() => answer(summaryOf(1, 1)));
    await waitFor(() => expect(screen.getByTestId("filter-count")).toHaveTextContent("2 / 5 runs"));
    expect(document.activeElement).toBe(select);
  });

  it("reloads the lists and the summary, with the current filter, when runs arrive", async () => {
    const backend: Backend = { all: summaryOf(3, 2) };
    const { summaryFilters, bump } = renderPage(backend);
    await waitFor(() => expect(screen.getByTestId("filter-count")).toHaveTextContent("5 / 5 runs"));
    backend.all = summaryOf(4, 2);
    bump(1);
    await waitFor(() => expect(screen.getByTestId("filter-count")).toHaveTextContent("6 / 6 runs"));
    expect(summaryFilters()).toEqual([{ game_mode: ["standard"] }, { game_mode: ["standard"] }]);
  });

  it("offers the versions of the filter options alone, and works on without them", async () => {
    const versionSelect = () => screen.queryByText("Version", { selector: "span" })?.parentElement?.parentElement?.querySelector("select") ?? null;
    const { commands } = renderPage({ all: summaryOf(3, 2), versions: ["v0.10.1", "v0.9.3"] });
    await waitFor(() => expect(versionSelect()).not.toBeNull());
    expect([...versionSelect()!.options].map((o) => o.value)).toEqual(["", "v0.10.1", "v0.9.3"]);
    // The run summaries themselves are never fetched for the list of versions.
    expect(commands()).not.toContain("get_runs_page");
    expect(commands().filter((cmd) => cmd === "get_filter_options")).toHaveLength(1);
    cleanup();

    // Without them the page offers no filters, and still shows its figures.
    renderPage({ all: summaryOf(3, 2), versions: "fail" });
    expect(await screen.findByText("60.0%")).toBeInTheDocument();
    expect(screen.queryByTestId("filter-bar")).toBeNull();
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("keeps the tab in the address and shows no tab for an unknown one", async () => {
    const { router } = renderPage({ all: summaryOf(3, 2) }, "/stats?tab=nonsense");
    await screen.findByRole("tablist");
    expect(screen.getAllByRole("tab").every((tab) => tab.getAttribute("aria-selected") === "false")).toBe(true);
    expect(screen.queryByTestId("kpi-cards")).toBeNull();
    fireEvent.click(screen.getByRole("tab", { name: "Run" }));
    expect(router.state.location.search).toBe("?tab=runs");
  });

  it("says a list is empty for the filter instead of waiting on it forever", async () => {
    // Only won runs: nothing ended a run, so the causes of death have no rows.
    renderPage({ all: summaryOf(3, 0) }, "/stats?tab=runs");
    expect(await screen.findAllByText("No data match the current filters")).not.toHaveLength(0);
  });

  it("shows a failed request above the tabs and keeps the last summary", async () => {
    const backend: Backend = { all: summaryOf(3, 2) };
    renderPage(backend);
    await waitFor(() => expect(screen.getByTestId("filter-count")).toHaveTextContent("5 / 5 runs"));
    backend.filtered = () => {
      throw "disk on fire";
    };
    const select = screen.getByText("Players", { selector: "span" }).parentElement!.parentElement!.querySelector("select")!;
    fireEvent.change(select, { target: { value: "multi" } });
    expect(await screen.findByRole("alert")).toHaveTextContent("Error: disk on fire");
    expect(screen.getByTestId("filter-count")).toHaveTextContent("5 / 5 runs");
  });

  it("locks the comparison while signed out, whatever the stored switch says", async () => {
    localStorage.setItem(COMPARE_STORAGE_KEY, "true");
    const { router } = renderPage({ all: summaryOf(3, 2) });
    fireEvent.click(await screen.findByTestId("compare-locked"));
    expect(screen.getByText("Compare your stats to community averages")).toBeInTheDocument();
    expect(screen.queryByRole("switch")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Create an account" }));
    expect(router.state.location.pathname).toBe("/account");
  });
});
