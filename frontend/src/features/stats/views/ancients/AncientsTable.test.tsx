import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createNumberFormatter, i18n } from "../../../../i18n";
import { getCharacterColor } from "../../../../ui";
import type { AncientActRow, AncientEloRow, AncientStatRow } from "../../types";
import { AncientsTable, type AncientsTableProps } from "./AncientsTable";
import AncientsTableModule from "./AncientsTableModule";
import { translateAncientsLabels } from "./translatedLabels";

const labels = translateAncientsLabels(i18n.getFixedT("en", "ui"), createNumberFormatter("en"));
const names = { "EVENT.NEOW": "Neow", "EVENT.OROBAS": "Orobas", "CHARACTER_SHORT.REGENT": "Regent", "RELIC.LAVA_ROCK": "Lava Rock", "RELIC.NEVER_PICKED": "Dusty Idol" };

const stat = (ancient_id: string, blessing_id: string, offered: number, picked: number, wins_when_picked: number): AncientStatRow => ({
  ancient_id,
  blessing_id,
  character: "CHARACTER.REGENT",
  offered,
  picked,
  wins_when_picked,
});

const STATS = [
  stat("EVENT.NEOW", "LAVA_ROCK", 10, 4, 2),
  stat("EVENT.NEOW", "REGENT", 6, 3, 3),
  stat("EVENT.NEOW", "NEVER_PICKED", 5, 0, 0),
  stat("EVENT.OROBAS", "GOLDEN_PEARL", 4, 2, 1),
];
const ACTS: AncientActRow[] = [
  { ancient_id: "EVENT.NEOW", act_index: 0, encounters: 21 },
  { ancient_id: "EVENT.OROBAS", act_index: 0, encounters: 1 },
  { ancient_id: "EVENT.OROBAS", act_index: 1, encounters: 3 },
];
const elo = (blessing_id: string, value: number, runs: number): AncientEloRow => ({ ancient_id: "EVENT.NEOW", blessing_id, character: "CHARACTER.REGENT", elo: value, runs_with_ancient: runs });
const ELOS = [elo("LAVA_ROCK", 1520, 29), elo("REGENT", 1480, 29), elo("NEVER_PICKED", 1500, 29)];
const COMMUNITY = [
  { ancient_id: "EVENT.NEOW", blessing_id: "LAVA_ROCK", offered: 4, picked: 4, wins_when_picked: 4 },
  { ancient_id: "EVENT.NEOW", blessing_id: "REGENT", offered: 20, picked: 10, wins_when_picked: 5 },
];

function renderTable(props: Partial<AncientsTableProps> = {}) {
  return render(
    <AncientsTable ancientStats={STATS} ancientActs={ACTS} ancientElos={ELOS} baselineWinratePct={40} gameNames={names} labels={labels} {...props} />,
  );
}

const table = (name: string) => screen.getByRole("table", { name });
const headers = (name: string) => within(table(name)).getAllByRole("columnheader").map((th) => th.textContent);
const blessingOrder = (name: string) => within(table(name)).getAllByTestId("blessing-row").map((tr) => tr.querySelector("td")!.textContent);
const cellOf = (name: string, blessing: string, header: string) => {
  const column = headers(name).indexOf(header);
  const row = within(table(name)).getAllByTestId("blessing-row").find((tr) => tr.querySelector("td")!.textContent === blessing)!;
  return row.querySelectorAll("td")[column]!.textContent;
};
const openColumnMenu = () => fireEvent.click(screen.getByRole("button", { name: "Columns" }));

beforeEach(() => localStorage.clear());

describe("AncientsTable", () => {
  it("says so when no ancient was met", () => {
    renderTable({ ancientStats: [] });
    expect(screen.getByText("No ancient encounters yet.")).toBeInTheDocument();
    expect(screen.queryByRole("table")).toBeNull();
  });

  it("files each ancient under its act, with the hint, offers and Sea Glass aimed at its character", () => {
    renderTable();
    expect(screen.getByText(/Stats are unreliable below 250 runs/)).toBeInTheDocument();
    const act2 = screen.getByRole("heading", { name: "Act 2" }).closest("section")!;
    expect(within(act2).getByRole("table", { name: "Orobas" })).toBeInTheDocument();
    expect(within(screen.getByRole("heading", { name: "Act 1" }).closest("section")!).queryByRole("table", { name: "Orobas" })).toBeNull();
    expect(screen.getByText("21 offers")).toBeInTheDocument();

    const regent = screen.getByText("Regent");
    expect(regent.parentElement).toHaveTextContent("Sea Glass — Regent");
    expect(regent).toHaveStyle({ color: getCharacterColor("CHARACTER.REGENT") });
  });

  it("draws Sea Glass's own hover card and hands every other relic to the caller's tooltip", () => {
    vi.useFakeTimers();
    const renderRelicTooltip = vi.fn((relicId: string, children: ReactNode) => <span data-relic={relicId}>{children}</span>);
    renderTable({ renderRelicTooltip });
    expect(renderRelicTooltip.mock.calls.map(([id]) => id).sort()).toEqual(["RELIC.GOLDEN_PEARL", "RELIC.LAVA_ROCK", "RELIC.NEVER_PICKED"]);

    fireEvent.mouseEnter(screen.getByText("Regent"));
    act(() => vi.advanceTimersByTime(200));
    const card = screen.getByTestId("sea-glass-tooltip");
    expect(card).toHaveTextContent("Sea Glass — Regent");
    expect(card).toHaveTextContent("ancient relic");
    vi.useRealTimers();
  });

  it("puts a never-picked blessing last by WAR with dashes for its WAR", () => {
    renderTable();
    expect(blessingOrder("Neow")).toEqual(["Sea Glass — Regent", "Lava Rock", "Dusty Idol"]);
    expect(cellOf("Neow", "Dusty Idol", "WAR")).toBe("—");
    expect(cellOf("Neow", "Sea Glass — Regent", "WAR")).toBe("+60.0");
  });

  it("without a character filter leaves out Elo and community columns and offers the character choice", () => {
    const onSelectCharacter = vi.fn();
    renderTable({
      communityAncientStats: COMMUNITY,
      characterOptions: [{ value: "CHARACTER.SILENT", label: "Silent" }],
      onSelectCharacter,
    });
    expect(headers("Neow")).toEqual(["Blessing", "Offered", "WAR", "Confidence"]);

    openColumnMenu();
    const menu = screen.getByRole("menu");
    expect(within(menu).getByRole("checkbox", { name: "Elo" })).toBeDisabled();
    expect(within(menu).getByRole("checkbox", { name: "Elo" })).toBeChecked();
    expect(within(menu).getByRole("checkbox", { name: "Comm. WAR" })).toBeDisabled();
    expect(within(menu).getByRole("checkbox", { name: "Blessing" })).toBeDisabled();
    expect(within(menu).getByRole("checkbox", { name: "Sample" })).toBeEnabled();

    expect(screen.getByText("Pick a character to compare your Ancients picks with the community.")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Silent" }));
    expect(onSelectCharacter).toHaveBeenCalledWith("CHARACTER.SILENT");
  });

  it("with one character shows Elo with its low-confidence warning and the community comparison", () => {
    renderTable({ filteredCharacter: "CHARACTER.REGENT", communityAncientStats: COMMUNITY, communityBaselineWinratePct: 30 });
    expect(headers("Neow")).toEqual(["Blessing", "Offered", "Elo", "WAR", "Comm. WAR", "Δ WAR", "Confidence"]);
    expect(screen.queryByText(/Pick a character/)).toBeNull();

    expect(cellOf("Neow", "Lava Rock", "Elo")).toBe("1520");
    expect(within(table("Neow")).getAllByTestId("elo-warning")).toHaveLength(3);
    expect(within(table("Neow")).getAllByTestId("elo-warning")[0]).toHaveAttribute("aria-label", expect.stringContaining("only 29 runs"));

    // 4 community offers are too few to compare with; Sea Glass: 50 % community wins over a 30 % baseline.
    expect(cellOf("Neow", "Lava Rock", "Comm. WAR")).toBe("—");
    expect(cellOf("Neow", "Sea Glass — Regent", "Comm. WAR")).toBe("+20.0");
    expect(cellOf("Neow", "Sea Glass — Regent", "Δ WAR")).toBe("↑ +40.0");
  });

  it("keeps community columns out while their data are loading", () => {
    renderTable({ filteredCharacter: "CHARACTER.REGENT", communityAncientStats: COMMUNITY, communityLoading: true });
    expect(headers("Neow")).toEqual(["Blessing", "Offered", "Elo", "WAR", "Confidence"]);
  });

  it("sorts every card on a header click, flips on a second click and stores the choice", () => {
    renderTable();
    fireEvent.click(within(table("Neow")).getByRole("button", { name: "Offered" }));
    expect(blessingOrder("Neow")).toEqual(["Lava Rock", "Sea Glass — Regent", "Dusty Idol"]);
    expect(JSON.parse(localStorage.getItem("zorv:stats-ancients-sort")!)).toEqual({ key: "offered", dir: "desc" });
    expect(within(table("Orobas")).getByRole("columnheader", { name: "Offered" })).toHaveAttribute("aria-sort", "descending");

    fireEvent.click(within(table("Orobas")).getByRole("button", { name: "Offered" }));
    expect(blessingOrder("Neow")).toEqual(["Dusty Idol", "Sea Glass — Regent", "Lava Rock"]);
    expect(JSON.parse(localStorage.getItem("zorv:stats-ancients-sort")!)).toEqual({ key: "offered", dir: "asc" });
  });

  it("reads its sort and columns from the storage keys it is given", () => {
    localStorage.setItem("community:sort", JSON.stringify({ key: "offered", dir: "asc" }));
    localStorage.setItem("community:columns", JSON.stringify({ war: false, winRate: true }));
    renderTable({ sortStorageKey: "community:sort", columnsStorageKey: "community:columns" });
    expect(blessingOrder("Neow")).toEqual(["Dusty Idol", "Sea Glass — Regent", "Lava Rock"]);
    expect(headers("Neow")).toEqual(["Blessing", "Offered", "Win%", "Confidence"]);
    expect(localStorage.getItem("zorv:stats-ancients-sort")).toBeNull();
  });

  it("adds a ticked column to every card, stores it, and closes the menu on a press outside", () => {
    renderTable();
    openColumnMenu();
    fireEvent.click(within(screen.getByRole("menu")).getByRole("checkbox", { name: "Pick%" }));
    expect(headers("Orobas")).toContain("Pick%");
    expect(cellOf("Neow", "Lava Rock", "Pick%")).toBe("40.0%");
    expect(JSON.parse(localStorage.getItem("zorv:stats-ancients-columns")!)).toMatchObject({ pickRate: true, war: true });

    fireEvent.mouseDown(document.body);
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("drops an ancient's portrait when the site does not answer", () => {
    const { container } = renderTable();
    const portrait = () => container.querySelector('img[src$="/misc/ancients/neow.webp"]');
    expect(portrait()).not.toBeNull();
    fireEvent.error(portrait()!);
    expect(portrait()).toBeNull();
    expect(container.querySelector('img[src$="/misc/neow.webp"]')).not.toBeNull();
  });
});

describe("AncientsTableModule", () => {
  afterEach(async () => {
    cleanup();
    await i18n.changeLanguage("en");
  });

  it("draws the table in the interface language, numbers included", async () => {
    await i18n.changeLanguage("de");
    localStorage.setItem("zorv:stats-ancients-columns", JSON.stringify({ pickRate: true }));
    render(<AncientsTableModule ancientStats={STATS} ancientActs={ACTS} ancientElos={ELOS} baselineWinratePct={40} />);
    expect(screen.getByRole("heading", { name: "Akt 2" })).toBeInTheDocument();
    expect(screen.getByText("21 Angebote")).toBeInTheDocument();
    const neow = screen.getAllByRole("table")[0]!;
    expect(within(neow).getAllByRole("columnheader").map((th) => th.textContent)).toEqual(["Segen", "Angebote", "Wahl\u00a0%", "WAR", "Konfidenz"]);
    expect(within(neow).getByText("40,0 %")).toBeInTheDocument();
  });

  it.each([
    ["de", "1520"],
    ["en", "1520"],
    ["fr", "1520"],
  ])("writes an Elo rating without thousands grouping (%s)", async (language, shown) => {
    await i18n.changeLanguage(language);
    render(<AncientsTableModule ancientStats={STATS} ancientActs={ACTS} ancientElos={ELOS} baselineWinratePct={40} filteredCharacter="CHARACTER.REGENT" />);
    const neow = screen.getAllByRole("table")[0]!;
    expect(within(neow).getByText(shown)).toBeInTheDocument();
  });
});
