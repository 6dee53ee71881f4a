import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { i18n } from "../../../../i18n";
import type { CardPickRow, DeckCardStatRow, PotionStatRow, RelicStatRow } from "../../types";
import CardCorrelationTable from "./CardCorrelationTable";
import CardPickRatesTable from "./CardPickRatesTable";
import PotionStatsTable from "./PotionStatsTable";
import RelicTierListModule from "./RelicTierListModule";
import RelicWinrateTable from "./RelicWinrateTable";

beforeEach(() => localStorage.clear());
afterEach(async () => {
  await act(() => i18n.changeLanguage("en"));
});

const pick = (card_id: string, upgraded: boolean, offered: number, picked: number): CardPickRow => ({
  card_id,
  character: "CHARACTER.IRONCLAD",
  upgraded,
  offered,
  picked,
  pick_rate: null,
});

// Not in offered order, so the table's own sort shows.
const PICKS = [pick("CARD.BASH", false, 2, 1), pick("CARD.BASH", true, 1, 1), pick("CARD.INFLAME", false, 5, 1), pick("CARD.ANGER", false, 3, 3)];
// Deviations: Bash 50 − 62 = −12, Inflame 20 − 12 = +8, Anger 100 − 99.5 = +0.5.
const COMMUNITY_PICKS = [
  { card_id: "CARD.BASH", is_upgraded: false, times_offered: 100, times_picked: 62 },
  { card_id: "CARD.INFLAME", is_upgraded: false, times_offered: 100, times_picked: 12 },
  { card_id: "CARD.ANGER", is_upgraded: false, times_offered: 200, times_picked: 199 },
];

/** Card, relic or potion ids of the main rows, top to bottom. */
function rowOrder(container: HTMLElement): string[] {
  return [...container.querySelectorAll("tbody tr[data-row]")].map((tr) => tr.getAttribute("data-row")!);
}

describe("card pick-rate table", () => {
  it("shows a placeholder while loading and its empty text without rows", () => {
    const { rerender } = render(<CardPickRatesTable data={PICKS} loading />);
    expect(screen.getByTestId("table-skeleton")).toBeInTheDocument();
    expect(screen.queryByRole("table")).toBeNull();
    rerender(<CardPickRatesTable data={[]} />);
    expect(screen.getByText("No data match the current filters")).toBeInTheDocument();
  });

  it("lists the player's cards without a card table, typed Unknown, with the upgraded entry under its base", () => {
    const { container } = render(<CardPickRatesTable data={PICKS} />);
    expect(screen.getByText("Card pick rates (min 3 offered)")).toBeInTheDocument();
    expect(rowOrder(container)).toEqual(["CARD.INFLAME", "CARD.ANGER", "CARD.BASH"]);
    expect(screen.getAllByText("Unknown")).toHaveLength(3);
    const sub = container.querySelector('tr[data-subrow="CARD.BASH"]') as HTMLElement;
    expect(within(sub).getByText("Bash+")).toBeInTheDocument();
    // 100 % upgraded against 50 % base.
    expect(within(sub).getByText("(+50.0)")).toBeInTheDocument();
    // The type select keeps one type; a card of unknown type shows under "All types" only.
    fireEvent.change(screen.getByRole("combobox", { name: "Type" }), { target: { value: "attack" } });
    expect(screen.getByText("No data match the current filters")).toBeInTheDocument();
  });

  it("sorts on header clicks, deviations by their size, and not on the info icon", () => {
    const { container, rerender } = render(<CardPickRatesTable data={PICKS} communityData={COMMUNITY_PICKS} />);
    const offered = screen.getByRole("button", { name: "Offered" });
    fireEvent.click(offered);
    expect(rowOrder(container)).toEqual(["CARD.BASH", "CARD.ANGER", "CARD.INFLAME"]);
    expect(offered).toHaveTextContent("▲");

    fireEvent.click(screen.getByRole("button", { name: "Deviation" }));
    expect(rowOrder(container)).toEqual(["CARD.BASH", "CARD.INFLAME", "CARD.ANGER"]);
    expect(within(container.querySelector('tr[data-row="CARD.BASH"]')!).getByText("-12.0%")).toBeInTheDocument();

    fireEvent.click(screen.getByRole("img", { name: /Your pick rate minus the community average/ }));
    expect(rowOrder(container)).toEqual(["CARD.BASH", "CARD.INFLAME", "CARD.ANGER"]);

    // Comparison switched off while sorted by deviation: back to the default order.
    rerender(<CardPickRatesTable data={PICKS} communityData={null} />);
    expect(rowOrder(container)).toEqual(["CARD.INFLAME", "CARD.ANGER", "CARD.BASH"]);
  });

  it("filters by a fuzzy name search", () => {
    const { container } = render(<CardPickRatesTable data={PICKS} />);
    fireEvent.change(screen.getByPlaceholderText("Search…"), { target: { value: "inflam" } });
    expect(rowOrder(container)).toEqual(["CARD.INFLAME"]);
  });

  it("draws community columns with placeholders while the community rows load", () => {
    const { container } = render(<CardPickRatesTable data={PICKS} communityData={null} communityLoading />);
    expect(screen.getByRole("columnheader", { name: "Community stats" })).toBeInTheDocument();
    const bash = container.querySelector('tr[data-row="CARD.BASH"]')!;
    expect(bash.querySelectorAll(".animate-pulse")).toHaveLength(2);
  });

  it("leaves the community columns out when there are no community rows", () => {
    render(<CardPickRatesTable data={PICKS} communityData={[]} />);
    expect(screen.queryByRole("columnheader", { name: "Community stats" })).toBeNull();
  });
});

describe("persisted toggles", () => {
  const DECK: DeckCardStatRow[] = [{ card_id: "CARD.BASH", character: "CHARACTER.IRONCLAD", upgraded: false, in_wins: 2, in_losses: 1, total_wins: 4, total_losses: 2 }];
  const RELICS: RelicStatRow[] = [{ relic_id: "RELIC.ANCHOR", character: "CHARACTER.IRONCLAD", count: 4, runs_with: 4, wins_with: 2, losses_with: 2 }];

  it.each([
    ["Hide starter", "zorv:hideBasicCards", () => <CardCorrelationTable data={DECK} />],
    ["Shop only", "zorv:relicShopOnly", () => <RelicWinrateTable data={RELICS} totalWins={4} totalLosses={4} />],
  ])("%s is kept under %s as 1 or 0", (label, key, view) => {
    const { unmount } = render(view());
    const chip = screen.getByRole("button", { name: label });
    expect(chip).toHaveAttribute("aria-pressed", "false");
    fireEvent.click(chip);
    expect(localStorage.getItem(key)).toBe("1");
    unmount();

    render(view());
    const again = screen.getByRole("button", { name: label });
    expect(again).toHaveAttribute("aria-pressed", "true");
    fireEvent.click(again);
    expect(localStorage.getItem(key)).toBe("0");
  });

  it("reads anything but 1 as off", () => {
    localStorage.setItem("zorv:relicShopOnly", "yes");
    render(<RelicWinrateTable data={RELICS} totalWins={4} totalLosses={4} />);
    expect(screen.getByRole("button", { name: "Shop only" })).toHaveAttribute("aria-pressed", "false");
  });
});

describe("relic and potion tables", () => {
  it.each([
    ["card / victory correlation", (loading: boolean) => <CardCorrelationTable data={[]} loading={loading} />],
    ["relic win rates", (loading: boolean) => <RelicWinrateTable data={[]} totalWins={0} totalLosses={0} loading={loading} />],
    ["potion usage", (loading: boolean) => <PotionStatsTable data={[]} loading={loading} />],
  ])("%s: a placeholder while loading, then says there is not enough data", (_, table) => {
    const { rerender } = render(table(true));
    expect(screen.getByTestId("table-skeleton")).toBeInTheDocument();
    expect(screen.queryByText("Not enough data")).toBeNull();
    rerender(table(false));
    expect(screen.queryByTestId("table-skeleton")).toBeNull();
    expect(screen.getByText("Not enough data")).toBeInTheDocument();
  });

  it("shows each card's shares but no delta when the filter leaves no lost run", () => {
    const onlyWins = (card_id: string, in_wins: number): DeckCardStatRow => ({ card_id, character: "CHARACTER.REGENT", upgraded: false, in_wins, in_losses: 0, total_wins: 4, total_losses: 0 });
    const { container } = render(<CardCorrelationTable data={[onlyWins("CARD.DEFEND_REGENT", 4), onlyWins("CARD.BASH", 3)]} />);
    for (const [card, share] of [["CARD.DEFEND_REGENT", "100.0%"], ["CARD.BASH", "75.0%"]]) {
      const cells = [...container.querySelectorAll(`tr[data-row="${card}"] td`)].map((td) => td.textContent);
      expect(cells.slice(1)).toEqual([share, "0.0%", "—"]);
    }
  });

  it("shows a relic held in 4 runs with its shares but no delta", () => {
    const relics: RelicStatRow[] = [{ relic_id: "RELIC.ANCHOR", character: "CHARACTER.IRONCLAD", count: 4, runs_with: 4, wins_with: 3, losses_with: 1 }];
    const { container } = render(<RelicWinrateTable data={relics} totalWins={10} totalLosses={0} />);
    const row = within(container.querySelector('tr[data-row="RELIC.ANCHOR"]') as HTMLElement);
    expect(row.getByText("30.0%")).toBeInTheDocument();
    expect(row.getByText("0.0%")).toBeInTheDocument();
    expect(row.getByText("—")).toBeInTheDocument();
    expect(screen.getByText("Winrate by relic (min 3 runs)")).toBeInTheDocument();
    expect(screen.getByText(/relics in winning runs aren't necessarily/)).toBeInTheDocument();
  });

  it("shows a potion never offered as 0.0% used and 0 wasted", () => {
    const potions: PotionStatRow[] = [{ potion_id: "POTION.FIRE_POTION", obtained: 0, used: 2 }];
    const { container } = render(<PotionStatsTable data={potions} />);
    const cells = [...container.querySelectorAll('tr[data-row="POTION.FIRE_POTION"] td')].map((td) => td.textContent);
    expect(cells).toEqual(["Fire Potion", "0", "2", "0.0%", "0"]);
  });

  it("fills a card of fixed height, and stops at its own height in a card without one", () => {
    const potions: PotionStatRow[] = [{ potion_id: "POTION.FIRE_POTION", obtained: 3, used: 1 }];
    const scroller = (container: HTMLElement) => container.querySelector("table")!.parentElement!;
    const { container, rerender } = render(<PotionStatsTable data={potions} />);
    expect(scroller(container)).toHaveStyle({ maxHeight: "400px" });
    rerender(<PotionStatsTable data={potions} height={500} />);
    expect(scroller(container)).toHaveClass("flex-1");
    expect(scroller(container).style.maxHeight).toBe("");
  });

  it("formats figures in the interface language", async () => {
    await act(() => i18n.changeLanguage("de"));
    const potions: PotionStatRow[] = [{ potion_id: "POTION.FIRE_POTION", obtained: 24, used: 7 }];
    render(<PotionStatsTable data={potions} />);
    expect(screen.getByText("29,2 %")).toBeInTheDocument();
    expect(screen.getByText("Tranknutzung")).toBeInTheDocument();
  });
});

describe("relic tier list", () => {
  it("is absent without community rows, and ten placeholder bars while they load", () => {
    const { container, rerender } = render(<RelicTierListModule communityData={[]} personalData={[]} />);
    expect(container).toBeEmptyDOMElement();
    rerender(<RelicTierListModule communityData={null} personalData={[]} loading />);
    expect(screen.getByText("Community relic tier list")).toBeInTheDocument();
    expect(screen.getByTestId("tier-list-placeholder").children).toHaveLength(10);
  });
});
