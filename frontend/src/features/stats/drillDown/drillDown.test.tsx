import { act, fireEvent, render, renderHook, screen, waitFor } from "@testing-library/react";
import { createMemoryRouter, RouterProvider } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createFakeTransport, setTransport } from "../../../ipc";
import type { RunSummary } from "../../runDetail";
import { defaultFilterState, type RunFilterState } from "../../runs/filters";
import { DrillDownDrawer } from "./DrillDownDrawer";
import { DrillDownRunList } from "./DrillDownRunList";
import type { KilledByRow, StatsSummary } from "../types";
import { gatheredIds } from "../views/runCharts/causesOfDeath";
import { runsKilledBy, runsOfCharacter } from "./predicates";
import { useDrillDown } from "./useDrillDown";

const run = (timestamp: number, over: Partial<RunSummary> = {}): RunSummary =>
  ({
    timestamp,
    character: "CHARACTER.IRONCLAD",
    characters: ["CHARACTER.IRONCLAD"],
    player_count: 1,
    ascension: 3,
    game_mode: "standard",
    result: "loss",
    killed_by: "ENCOUNTER.JAW_WORM",
    killed_by_type: "monster",
    last_act: "ACT.OVERGROWTH",
    build_id: "v0.1",
    ...over,
  }) as RunSummary;

describe("the runs a slice of the causes of death counts", () => {
  const jaw = run(1);
  const cases: [string, Parameters<typeof runsKilledBy>, RunSummary, boolean][] = [
    ["its killer", ["ENCOUNTER.JAW_WORM", { displayName: "Jaw Worm", act: null }], jaw, true],
    ["another killer", ["ENCOUNTER.NOB", { displayName: "Nob", act: null }], jaw, false],
    ["a won run that names the killer", ["ENCOUNTER.JAW_WORM", { displayName: "Jaw Worm", act: null }], run(2, { result: "win" }), false],
    ["the chosen act", ["ENCOUNTER.JAW_WORM", { displayName: "Jaw Worm", act: "ACT.OVERGROWTH" }], jaw, true],
    ["another act than the chosen one", ["ENCOUNTER.JAW_WORM", { displayName: "Jaw Worm", act: "ACT.HIVE" }], jaw, false],
    ["Others: a gathered killer", ["others", { topNames: ["ENCOUNTER.NOB"], otherIds: ["ENCOUNTER.JAW_WORM"], query: "", act: null }], jaw, true],
    // A search can leave killers out of both the named slices and Others.
    ["Others: a killer neither named nor gathered", ["others", { topNames: ["ENCOUNTER.NOB"], otherIds: [], query: "", act: null }], jaw, false],
    ["Others: a loss without a killer", ["others", { topNames: [], otherIds: [""], query: "", act: null }], run(3, { killed_by: "" }), false],
  ];
  it.each(cases)("%s", (_, [id, options], subject, expected) => {
    expect(runsKilledBy(id, options)(subject)).toBe(expected);
  });

  it("and a character's bar counts that character's runs", () => {
    expect([run(1), run(2, { character: "CHARACTER.SILENT" })].filter(runsOfCharacter("CHARACTER.SILENT")).map((r) => r.timestamp)).toEqual([2]);
  });
});

describe("useDrillDown", () => {
  const filter: RunFilterState = { ...defaultFilterState(), game_mode: ["standard"] };
  const runs = [run(1), run(2, { game_mode: "daily" }), run(3, { character: "CHARACTER.SILENT" })];

  it("fetches every run once, then lists those passing both the page filter and the predicate", async () => {
    const transport = createFakeTransport({ get_all_runs: () => runs });
    setTransport(transport);
    const { result } = renderHook(() => useDrillDown(filter));
    act(() => result.current.openDrillDown("Ironclad", () => runsOfCharacter("CHARACTER.IRONCLAD")));
    expect(result.current.drawer).toEqual({ title: "Ironclad", runs: null, headerImage: null });
    await waitFor(() => expect(result.current.drawer?.runs?.map((r) => r.timestamp)).toEqual([1]));

    act(() => result.current.openDrillDown("Silent", () => runsOfCharacter("CHARACTER.SILENT"), { headerImage: "x.png" }));
    expect(result.current.drawer).toEqual({ title: "Silent", runs: [runs[2]], headerImage: "x.png" });
    expect(transport.calls.filter((c) => c.cmd === "get_all_runs")).toHaveLength(1);
  });

  it("closes the drawer when the runs cannot be fetched, and a closed drawer stays closed", async () => {
    let answer: (value: RunSummary[]) => void = () => {};
    let calls = 0;
    setTransport(
      createFakeTransport({
        get_all_runs: () => {
          calls += 1;
          if (calls === 1) throw "no cache";
          return new Promise<RunSummary[]>((resolve) => (answer = resolve));
        },
      }),
    );
    const { result } = renderHook(() => useDrillDown(filter));
    act(() => result.current.openDrillDown("A", () => () => true));
    await waitFor(() => expect(result.current.drawer).toBeNull());

    act(() => result.current.openDrillDown("B", () => () => true));
    act(() => result.current.closeDrillDown());
    await act(async () => answer(runs));
    expect(result.current.drawer).toBeNull();
  });
});

describe("useDrillDown after the runs change", () => {
  const filter = defaultFilterState();
  const ironclad = () => runsOfCharacter("CHARACTER.IRONCLAD");

  it("fetches the runs again, refills an open drawer and lists a new run and no deleted one", async () => {
    let runs = [run(1), run(2)];
    const transport = createFakeTransport({ get_all_runs: () => runs });
    setTransport(transport);
    const { result, rerender } = renderHook(({ version }) => useDrillDown(filter, version), { initialProps: { version: 0 } });
    act(() => result.current.openDrillDown("Ironclad", ironclad));
    await waitFor(() => expect(result.current.drawer?.runs?.map((r) => r.timestamp)).toEqual([1, 2]));

    runs = [run(2), run(3)];
    rerender({ version: 1 });
    await waitFor(() => expect(result.current.drawer?.runs?.map((r) => r.timestamp)).toEqual([2, 3]));
    expect(result.current.drawer?.title).toBe("Ironclad");

    act(() => result.current.closeDrillDown());
    runs = [run(3), run(4)];
    rerender({ version: 2 });
    expect(result.current.drawer).toBeNull();
    act(() => result.current.openDrillDown("Ironclad", ironclad));
    await waitFor(() => expect(result.current.drawer?.runs?.map((r) => r.timestamp)).toEqual([3, 4]));
    expect(transport.calls.filter((c) => c.cmd === "get_all_runs")).toHaveLength(3);
  });

  // Eleven killers, one lost run each: "Others" gathers the last. A new run adds a twelfth.
  const killers = Array.from({ length: 12 }, (_, i) => `ENCOUNTER.FOE_${i}`);
  const lossTo = (i: number) => run(100 + i, { killed_by: killers[i]! });
  const summaryOf = (count: number) =>
    ({ top_killed_by: killers.slice(0, count).map((name, i): KilledByRow => ({ name, count: 20 - i, encounter_type: "monster", character: "CHARACTER.IRONCLAD", last_act: "ACT.OVERGROWTH" })) }) as StatsSummary;
  const others = (summary: StatsSummary | null) =>
    runsKilledBy("others", { topNames: [], otherIds: gatheredIds(summary?.top_killed_by ?? [], null, "", {}), query: "", act: null });

  it.each([
    ["the summary before the list", true],
    ["the list before the summary", false],
  ])("refills an open Others drawer with the killers the newer summary gathers: %s", async (_, summaryFirst) => {
    let runs = killers.slice(0, 11).map((_, i) => lossTo(i));
    let answer: (value: RunSummary[]) => void = () => {};
    setTransport(createFakeTransport({ get_all_runs: () => (summaryFirst ? new Promise<RunSummary[]>((resolve) => (answer = resolve)) : runs) }));
    const { result, rerender } = renderHook(({ version, summary }) => useDrillDown(filter, version, summary), { initialProps: { version: 0, summary: summaryOf(11) } });
    act(() => result.current.openDrillDown("Others", others));
    if (summaryFirst) await act(async () => answer(runs));
    await waitFor(() => expect(result.current.drawer?.runs?.map((r) => r.killed_by)).toEqual(["ENCOUNTER.FOE_10"]));

    runs = [...runs, lossTo(11)];
    if (summaryFirst) {
      rerender({ version: 1, summary: summaryOf(11) });
      rerender({ version: 1, summary: summaryOf(12) });
      await act(async () => answer(runs));
    } else {
      rerender({ version: 1, summary: summaryOf(11) });
      await waitFor(() => expect(result.current.drawer?.runs).toHaveLength(1));
      rerender({ version: 1, summary: summaryOf(12) });
    }
    await waitFor(() => expect(result.current.drawer?.runs?.map((r) => r.killed_by)).toEqual(["ENCOUNTER.FOE_10", "ENCOUNTER.FOE_11"]));
  });

  it("does not keep a list that was asked for before the runs changed", async () => {
    let answer: (value: RunSummary[]) => void = () => {};
    const transport = createFakeTransport({
      get_all_runs: () => (transport.calls.length === 1 ? new Promise<RunSummary[]>((resolve) => (answer = resolve)) : [run(5)]),
    });
    setTransport(transport);
    const { result, rerender } = renderHook(({ version }) => useDrillDown(filter, version), { initialProps: { version: 0 } });
    act(() => result.current.openDrillDown("Ironclad", ironclad));
    act(() => result.current.closeDrillDown());
    rerender({ version: 1 });
    await act(async () => answer([run(1)]));
    act(() => result.current.openDrillDown("Ironclad", ironclad));
    await waitFor(() => expect(result.current.drawer?.runs?.map((r) => r.timestamp)).toEqual([5]));
  });
});

describe("the drill-down drawer", () => {
  // jsdom lays nothing out: the panel gets the height of a window's, so the list draws what would be in view.
  beforeEach(() => {
    vi.spyOn(HTMLElement.prototype, "clientHeight", "get").mockImplementation(function (this: HTMLElement) {
      return this.getAttribute("role") === "dialog" ? 660 : 0;
    });
    vi.spyOn(HTMLLIElement.prototype, "getBoundingClientRect").mockReturnValue(DOMRect.fromRect({ height: 66 }));
  });
  afterEach(() => vi.restoreAllMocks());

  function renderDrawer(runs: RunSummary[] | null) {
    let closed = 0;
    const router = createMemoryRouter(
      [
        {
          path: "/stats",
          element: (
            <DrillDownDrawer title="Runs — Ironclad" runs={runs} onClose={() => (closed += 1)}>
              {runs && <DrillDownRunList runs={runs} />}
            </DrillDownDrawer>
          ),
        },
        { path: "/run/:timestamp", element: <p>run page</p> },
      ],
      { initialEntries: ["/stats"] },
    );
    render(<RouterProvider router={router} />);
    return { router, closed: () => closed };
  }

  it("spins while the runs are coming, without a count", () => {
    renderDrawer(null);
    expect(screen.getByText("Loading runs…")).toBeInTheDocument();
    expect(screen.queryByTestId("drill-down-count")).toBeNull();
  });

  it("says so when no run matches", () => {
    renderDrawer([]);
    expect(screen.getByTestId("drill-down-count")).toHaveTextContent("0 runs");
    expect(screen.getByText("No matching runs")).toBeInTheDocument();
  });

  it("counts thousands of runs but draws the cards in the panel's view alone, and those further down once scrolled to", async () => {
    const runs = Array.from({ length: 2000 }, (_, i) => run(1_700_000_000 - i, { ascension: i % 11 }));
    renderDrawer(runs);
    expect(screen.getByTestId("drill-down-count")).toHaveTextContent("2,000 runs");
    const drawn = () => screen.getAllByTestId("drill-down-run");
    expect(drawn().length).toBeGreaterThan(5);
    expect(drawn().length).toBeLessThan(60);

    const panel = screen.getByRole("dialog");
    panel.scrollTop = 1500 * 66;
    fireEvent.scroll(panel);
    await waitFor(() => expect(drawn().some((card) => card.closest("li")?.dataset.index === "1500")).toBe(true));
    expect(drawn().length).toBeLessThan(60);
  });

  it("counts and lists the runs, closes on the dark part only, and opens a run's page", () => {
    const { router, closed } = renderDrawer([run(1_700_000_000, { ascension: 7 })]);
    expect(screen.getByTestId("drill-down-count")).toHaveTextContent(/^1 run$/);
    const card = screen.getByTestId("drill-down-run");
    expect(card).toHaveTextContent("A7");
    expect(card).toHaveTextContent("Jaw Worm");
    fireEvent.click(screen.getByRole("dialog"));
    expect(closed()).toBe(0);
    fireEvent.click(screen.getByTestId("drill-down"));
    expect(closed()).toBe(1);
    fireEvent.click(card);
    expect(router.state.location.pathname).toBe("/run/1700000000");
  });
});
