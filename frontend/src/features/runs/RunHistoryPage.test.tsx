import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { I18nextProvider } from "react-i18next";
import { createMemoryRouter, RouterProvider } from "react-router";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { AppStateContext, type AppState } from "../../app/AppStateContext";
import { RETURN_STATE } from "../../app/navigation/pageScroll";
import { forgetReturnState } from "../../app/navigation/returnState";
import { i18n } from "../../i18n";
import { createFakeTransport, setTransport, type FakeTransport } from "../../ipc";
import { AuthProvider, type ServiceClient } from "../cloud";
import { addUserWithProfile, disposeClients, signIn, startServiceStandIn, type ServiceStandIn } from "../cloud/cloudTestSupport";
import { summary } from "../runDetail/testFixtures";
import type { RunSummary } from "../runDetail";
import { RunHistoryPage } from "./RunHistoryPage";

const OPTIONS = { characters: ["CHARACTER.IRONCLAD", "CHARACTER.SILENT"], ascensions: [0, 5, 10], acts: [], build_versions: ["v0.2", "v0.1"] };
const RUNS = [
  summary(300, { ascension: 10, seed: "S300" }),
  summary(200, { ascension: 0, result: "win", first_ascension_clear: true, seed: "S200" }),
  summary(100, { ascension: 5, character: "CHARACTER.SILENT", characters: ["CHARACTER.SILENT"], seed: "S100" }),
];
const page = (runs: RunSummary[], total = 7) => ({ runs, total, filter_options: OPTIONS });

const appState = (runsVersion: number): AppState => ({
  config: { steam_id: "1", profile: "p" },
  setConfig: () => {},
  updater: { status: "idle" } as unknown as AppState["updater"],
  runsVersion,
});

function renderPage(handler: (args: Record<string, unknown>) => unknown, client: ServiceClient | null = null) {
  const transport: FakeTransport = createFakeTransport({ get_runs_page: handler });
  setTransport(transport);
  const router = createMemoryRouter(
    [
      { path: "/", element: <RunHistoryPage /> },
      { path: "/run/:timestamp", element: <p>detail page</p> },
    ],
    { initialEntries: ["/"] },
  );
  const tree = (version: number) => (
    <I18nextProvider i18n={i18n}>
      <AuthProvider client={client}>
        <AppStateContext.Provider value={appState(version)}>
          <RouterProvider router={router} />
        </AppStateContext.Provider>
      </AuthProvider>
    </I18nextProvider>
  );
  const view = render(tree(0));
  const filtersSent = () => transport.calls.filter((c) => c.cmd === "get_runs_page").map((c) => c.args.filter);
  return { router, filtersSent, bump: (version: number) => view.rerender(tree(version)) };
}

/** The select under a filter label (the label text sits in a span above it). */
const select = (label: string) => screen.getByText(label, { selector: "span" }).parentElement!.parentElement!.querySelector("select")!;
const ascensionColumn = () => screen.getAllByTestId("run-row").map((r) => r.querySelectorAll("td")[5]?.textContent);

// The ascension slider measures itself; jsdom has no layout to observe.
globalThis.ResizeObserver ??= class {
  observe() {}
  unobserve() {}
  disconnect() {}
};

let errors: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  localStorage.clear();
  forgetReturnState();
  errors = vi.spyOn(console, "error");
});

describe("RunHistoryPage", () => {
  it("asks for standard runs on first start and lists them without an error", async () => {
    const { filtersSent } = renderPage(() => page(RUNS));
    expect(await screen.findAllByTestId("run-row")).toHaveLength(3);
    expect(filtersSent()).toEqual([{ game_mode: ["standard"] }]);
    expect(screen.getByTestId("filter-count")).toHaveTextContent("3 / 7 runs");
    expect(screen.queryByRole("button", { name: "Reset" })).toBeNull();
    expect(screen.getByTestId("first-clear")).toHaveAttribute("title", "First victory at this ascension!");
    expect(select("Version")).toHaveValue("");
    expect(errors).not.toHaveBeenCalled();
  });

  it("says so when no run matches, with no console error", async () => {
    renderPage(() => ({ runs: [], total: 0, filter_options: { characters: [], ascensions: [], acts: [], build_versions: [] } }));
    expect(await screen.findByText("No data match the current filters")).toBeInTheDocument();
    expect(screen.queryByText("Version", { selector: "span" })).toBeNull();
    expect(errors).not.toHaveBeenCalled();
  });

  it("sends the changed filter and shows the reset button while a filter is active", async () => {
    const { filtersSent } = renderPage(() => page(RUNS));
    await screen.findAllByTestId("run-row");
    fireEvent.change(select("Game mode"), { target: { value: "" } });
    await waitFor(() => expect(filtersSent()).toEqual([{ game_mode: ["standard"] }, null]));
    await screen.findAllByTestId("run-row");
    expect(screen.queryByRole("button", { name: "Reset" })).toBeNull();

    fireEvent.click(screen.getByRole("button", { name: /Win/ }));
    await screen.findAllByTestId("run-row");
    fireEvent.change(select("Mode"), { target: { value: "multi" } });
    await waitFor(() => expect(filtersSent().at(-1)).toEqual({ results: ["win"], player_count: "multi" }));
    expect(JSON.parse(localStorage.getItem("zorv:history-results")!)).toEqual(["win"]);

    fireEvent.click(await screen.findByRole("button", { name: "Reset" }));
    await waitFor(() => expect(filtersSent().at(-1)).toEqual({ game_mode: ["standard"] }));
  });

  it("keeps the filter bar, and the focus in it, while the table reloads for a new filter", async () => {
    const answers: ((value: unknown) => void)[] = [];
    let calls = 0;
    const { filtersSent } = renderPage(() => (calls++ === 0 ? page(RUNS) : new Promise((resolve) => answers.push(resolve))));
    await screen.findAllByTestId("run-row");
    const bar = screen.getByTestId("filter-bar");
    const thumb = screen.getAllByRole("slider")[0]!;
    thumb.focus();
    fireEvent.keyDown(thumb, { key: "ArrowRight" });
    await waitFor(() => expect(filtersSent().at(-1)).toEqual({ game_mode: ["standard"], ascension_min: 1, ascension_max: 10 }));

    // Only the table waits for the answer.
    expect(screen.getByTestId("run-rows-skeleton")).toBeInTheDocument();
    expect(screen.queryByTestId("run-table-skeleton")).toBeNull();
    expect(screen.getByTestId("filter-bar")).toBe(bar);
    expect(document.activeElement).toBe(thumb);
    expect(screen.getByTestId("filter-count")).toHaveTextContent("3 / 7 runs");

    await act(async () => answers.at(-1)!(page([RUNS[0]!])));
    expect(screen.getAllByTestId("run-row")).toHaveLength(1);
    expect(screen.getByTestId("filter-count")).toHaveTextContent("1 / 7 runs");
    expect(document.activeElement).toBe(thumb);
  });

  it("falls back to defaults for stored filters of the wrong shape", async () => {
    localStorage.setItem("zorv:history-results", JSON.stringify("win"));
    localStorage.setItem("zorv:history-ascension", JSON.stringify([1, 4]));
    localStorage.setItem("zorv:history-game_mode", JSON.stringify("daily"));
    localStorage.setItem("zorv:history-mode", "{not json");
    const { filtersSent } = renderPage(() => page(RUNS));
    await screen.findAllByTestId("run-row");
    expect(filtersSent()).toEqual([{ game_mode: ["daily"] }]);
  });

  it("sorts by a clicked column and keeps the sort across a runs-updated reload", async () => {
    const { filtersSent, bump } = renderPage(() => page(RUNS));
    await screen.findAllByTestId("run-row");
    expect(ascensionColumn()).toEqual(["10", "0", "5"]);
    fireEvent.click(screen.getByRole("button", { name: "Asc" }));
    expect(ascensionColumn()).toEqual(["0", "5", "10"]);
    fireEvent.click(screen.getByRole("button", { name: /Asc/ }));
    expect(ascensionColumn()).toEqual(["10", "5", "0"]);

    bump(1);
    await waitFor(() => expect(filtersSent()).toHaveLength(2));
    expect(filtersSent()[1]).toEqual({ game_mode: ["standard"] });
    await screen.findAllByTestId("run-row");
    expect(ascensionColumn()).toEqual(["10", "5", "0"]);
  });

  it("keeps the table on screen while a runs-updated reload is under way, and adds the new run to it", async () => {
    const answers: ((value: unknown) => void)[] = [];
    let calls = 0;
    const { filtersSent, bump } = renderPage(() => (calls++ === 0 ? page(RUNS.slice(1)) : new Promise((resolve) => answers.push(resolve))));
    await screen.findAllByTestId("run-row");
    const table = screen.getByRole("table");

    bump(1);
    await waitFor(() => expect(filtersSent()).toHaveLength(2));
    expect(screen.queryByTestId("run-rows-skeleton")).toBeNull();
    expect(screen.getAllByTestId("run-row")).toHaveLength(2);

    await act(async () => answers.at(-1)!(page(RUNS)));
    expect(ascensionColumn()).toEqual(["10", "0", "5"]);
    expect(screen.getByRole("table")).toBe(table);
  });

  it("gives the list back in the order it was left on a return, and newest first on a fresh visit", async () => {
    const { router } = renderPage(() => page(RUNS));
    await screen.findAllByTestId("run-row");
    fireEvent.click(screen.getByRole("button", { name: "Asc" }));
    const leftSorted = ["0", "5", "10"];
    expect(ascensionColumn()).toEqual(leftSorted);

    const openRun = async () => {
      fireEvent.click(screen.getAllByTestId("run-row")[1]!);
      await screen.findByText("detail page");
    };
    const cases: [string, () => Promise<void>, string[]][] = [
      ["the browser's back", () => router.navigate(-1), leftSorted],
      ["Back to list and the app's back button", () => router.navigate("/", { state: RETURN_STATE }), leftSorted],
      ["a fresh visit from the sidebar", () => router.navigate("/"), ["10", "0", "5"]],
      // The fresh visit's start is what a return to it finds.
      ["the browser's back to the fresh visit", () => router.navigate(-1), ["10", "0", "5"]],
    ];
    for (const [how, go, order] of cases) {
      await openRun();
      await act(go);
      await screen.findAllByTestId("run-row");
      expect([how, ascensionColumn()]).toEqual([how, order]);
    }
  });

  it("starts afresh, newest first, when its sidebar entry is chosen while the list shows", async () => {
    const { router } = renderPage(() => page(RUNS));
    await screen.findAllByTestId("run-row");
    fireEvent.click(screen.getByRole("button", { name: "Asc" }));
    expect(ascensionColumn()).toEqual(["0", "5", "10"]);
    await act(() => router.navigate("/"));
    await waitFor(() => expect(ascensionColumn()).toEqual(["10", "0", "5"]));
  });

  it("coalesces reloads: one request in flight, one waiting, and only the newest answer lands", async () => {
    const answers: ((value: unknown) => void)[] = [];
    const { bump } = renderPage(() => new Promise((resolve) => answers.push(resolve)));
    await waitFor(() => expect(answers).toHaveLength(1));
    expect(screen.getByTestId("run-table-skeleton")).toBeInTheDocument();
    // A burst of new runs while the first request is out: nothing more is asked yet.
    for (let version = 1; version <= 50; version++) bump(version);
    await act(async () => {});
    expect(answers).toHaveLength(1);

    await act(async () => answers[0]!(page(RUNS)));
    await waitFor(() => expect(answers).toHaveLength(2));
    expect(screen.queryAllByTestId("run-row")).toHaveLength(0);
    await act(async () => answers[1]!(page([RUNS[2]!])));
    expect(screen.getAllByTestId("run-row")).toHaveLength(1);
    expect(answers).toHaveLength(2);
  });

  it("hides a column from the picker, stores the choice and keeps one character part on", async () => {
    localStorage.setItem("zorv:history-columns", JSON.stringify({ hp: true, gold: true, character_icon: false }));
    renderPage(() => page(RUNS));
    await screen.findAllByTestId("run-row");
    expect(screen.getAllByRole("columnheader").map((h) => h.textContent)).toEqual(["Date ▼", "Result", "Character", "HP", "Gold"]);
    expect(screen.getAllByTestId("run-row")[0]).toHaveTextContent("Ironclad");

    fireEvent.click(screen.getByRole("button", { name: "Columns" }));
    const menu = screen.getByRole("menu");
    expect(within(menu).getByLabelText("Date")).toBeDisabled();
    expect(within(menu).getByLabelText("Name")).toBeDisabled();
    fireEvent.click(within(menu).getByLabelText("HP"));
    expect(screen.queryByRole("columnheader", { name: "HP" })).toBeNull();
    expect(JSON.parse(localStorage.getItem("zorv:history-columns")!)).toMatchObject({ hp: false, gold: true });

    fireEvent.mouseDown(document.body);
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("opens the run's detail page on a row click", async () => {
    const { router } = renderPage(() => page(RUNS));
    const rows = await screen.findAllByTestId("run-row");
    fireEvent.click(within(rows[1]!).getAllByRole("cell")[3]!);
    await waitFor(() => expect(router.state.location.pathname).toBe("/run/200"));
  });

  it("draws only the rows in view of thousands of runs and walks them with the keys", async () => {
    // jsdom lays nothing out: give rows the height they have on screen.
    const height = vi.spyOn(HTMLTableRowElement.prototype, "getBoundingClientRect").mockReturnValue(DOMRect.fromRect({ height: 37 }));
    try {
      const many = Array.from({ length: 5000 }, (_, i) => summary(10_000 - i, { seed: `S${i}` }));
      const { router } = renderPage(() => page(many, 5000));
      const rows = await screen.findAllByTestId("run-row");
      // An 800 px view holds about 22 rows; a dozen more are drawn on each side.
      expect(rows.length).toBeGreaterThan(15);
      expect(rows.length).toBeLessThan(60);
      rows[0]!.focus();
      fireEvent.keyDown(rows[0]!, { key: "ArrowDown" });
      await waitFor(() => expect(document.activeElement).toBe(screen.getAllByTestId("run-row")[1]));
      fireEvent.keyDown(document.activeElement!, { key: "Enter" });
      await waitFor(() => expect(router.state.location.pathname).toBe("/run/9999"));
    } finally {
      height.mockRestore();
    }
  });

  it("shows a rejection above the placeholder", async () => {
    renderPage(() => Promise.reject("No configuration found. Please run initialization first."));
    expect(await screen.findByRole("alert")).toHaveTextContent("Error: No configuration found. Please run initialization first.");
    expect(screen.getByTestId("run-table-skeleton")).toBeInTheDocument();
  });
});

describe("RunHistoryPage signed in", () => {
  let standIn: ServiceStandIn;
  beforeAll(async () => {
    standIn = await startServiceStandIn();
  });
  afterAll(() => standIn.close());
  afterEach(() => disposeClients());

  it("marks the runs whose uploaded row carries notes", async () => {
    const userId = addUserWithProfile(standIn, "history@example.com");
    const row = (run: RunSummary, notes: string | null, owner = userId) => ({
      id: crypto.randomUUID(),
      user_id: owner,
      seed: run.seed,
      character: run.character,
      start_time: run.timestamp,
      notes,
      visibility: "public",
    });
    const otherUser = addUserWithProfile(standIn, "other@example.com");
    standIn.tables.runs.push(row(RUNS[0]!, "kept the *Anchor*"), row(RUNS[1]!, ""), row(RUNS[2]!, "not mine", otherUser));
    renderPage(() => page(RUNS), await signIn(standIn, "history@example.com"));

    await waitFor(() => expect(screen.getAllByLabelText("Has notes")).toHaveLength(1));
    const rows = screen.getAllByTestId("run-row");
    expect(within(rows[0]!).getByLabelText("Has notes")).toBeInTheDocument();
  });
});
