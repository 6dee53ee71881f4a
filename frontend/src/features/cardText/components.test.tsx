import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { i18n } from "../../i18n";
import { CardPreview, CardTooltip, PotionTooltipCard, RelicTooltipCard } from "./index";

vi.mock("../../gameData/data/cards", async () => ({ CARDS: (await import("./testTables")).TEST_CARDS }));
vi.mock("../../gameData/data/cardRegistry", async () => ({ CARD_REGISTRY: (await import("./testTables")).TEST_CARD_REGISTRY }));
vi.mock("../../gameData/data/relics", () => ({
  RELICS: { "RELIC.KINDLING": { description: "Heal [blue]6[/blue] HP.", rarity: "uncommon relic", pool: "shared" } },
}));
vi.mock("../../gameData/data/relicRegistry", () => ({ RELIC_REGISTRY: { "RELIC.KINDLING": { rarity: "uncommon", pool: "shared" } } }));
vi.mock("../../gameData/data/potions", () => ({
  POTIONS: { "POTION.SPARK": { rarity: "rare", description: "Gain [energy:2]. [gold]Draw[/gold] 1.", pool: "defect" } },
}));
vi.mock("../../gameData/data/potionRarities", () => ({ POTION_RARITIES: { "POTION.SPARK": "rare" } }));

const GREEN = "rgb(74, 229, 74)";
const GOLD = "rgb(240, 192, 64)";

beforeAll(async () => {
  await i18n.changeLanguage("en");
});

const card = () => within(screen.getByRole("img"));
const glyphColors = (root: HTMLElement, testId: string) =>
  within(root).getAllByTestId(testId).map((g) => g.querySelector("circle:last-child, polygon")!.getAttribute("fill"));

describe("CardPreview", () => {
  it("draws an upgraded card: green name with +, cost, localized type line, the changed number green and keywords gold", async () => {
    render(<CardPreview cardId="CARD.FOOTWORK" currentUpgradeLevel={1} />);
    expect(card().getByTestId("card-name")).toHaveTextContent("Footwork+");
    expect(card().getByTestId("card-name")).toHaveAttribute("fill", "#34d399");
    expect(card().getByTestId("card-cost")).toHaveTextContent("1");
    expect(card().getByTestId("card-type-line")).toHaveTextContent("Power");
    const text = card().getByTestId("card-description");
    expect(text).toHaveTextContent("Gain 3 Dexterity.");
    expect(within(text).getByText("3")).toHaveStyle({ color: GREEN });
    expect(within(text).getByText("Dexterity")).toHaveStyle({ color: GOLD });

    await act(() => i18n.changeLanguage("fr"));
    expect(card().getByTestId("card-type-line").textContent).not.toBe("Power");
    await act(() => i18n.changeLanguage("en"));
  });

  it("draws energy icons in the card's colour, and the upgraded count in green", () => {
    const { rerender } = render(<CardPreview cardId="CARD.SURGE" />);
    expect(glyphColors(card().getByTestId("card-description"), "energy-icon")).toEqual(["#d69e2e", "#d69e2e"]);
    rerender(<CardPreview cardId="CARD.SURGE" currentUpgradeLevel={1} />);
    expect(glyphColors(card().getByTestId("card-description"), "energy-icon")).toEqual(["#4AE54A", "#4AE54A", "#4AE54A"]);
    expect(within(card().getByTestId("card-description")).getByText("Shiv")).toHaveStyle({ color: GOLD });
    expect(card().getByTestId("card-cost")).toHaveTextContent("X");
  });

  it.each([
    ["CARD.STARFALL", "0", "3"],
    ["CARD.DOUBT", null, null],
  ])("%s shows cost %s and star cost %s", (cardId, cost, stars) => {
    render(<CardPreview cardId={cardId} />);
    if (cost === null) expect(card().queryByTestId("card-cost")).toBeNull();
    else expect(card().getByTestId("card-cost")).toHaveTextContent(cost);
    if (stars === null) expect(card().queryByTestId("card-star-cost")).toBeNull();
    else expect(card().getByTestId("card-star-cost")).toHaveTextContent(stars);
  });

  it("leaves out the text when compact, and takes a given type label", () => {
    render(<CardPreview cardId="CARD.FOOTWORK" size="compact" typeLabel="Attack" />);
    expect(screen.getByRole("img")).toHaveAttribute("width", "150");
    expect(card().queryByTestId("card-description")).toBeNull();
    expect(card().getByTestId("card-type-line")).toHaveTextContent("Attack");
  });

  it("falls back to a dark art area when the picture fails, and to the wand glyph for an enchantment", () => {
    render(<CardPreview cardId="CARD.SHAPESHIFT" enchantment={{ id: "ENCHANTMENT.NOPE", amount: 1 }} gameNames={{ "ENCHANTMENT.NOPE": "Rapide" }} />);
    const art = card().getByTestId("card-art");
    expect(art.getAttribute("href")).toMatch(/\/cards\/shapeshift_skill\.png$/);
    fireEvent.error(art);
    expect(card().queryByTestId("card-art")).toBeNull();
    expect(card().getByTestId("card-art-missing")).toBeInTheDocument();
    const chip = card().getByTestId("card-enchantment");
    expect(chip).toHaveTextContent("Rapide");
    fireEvent.error(chip.querySelector("img")!);
    expect(within(chip).getByTestId("enchantment-glyph")).toBeInTheDocument();
  });
});

describe("CardTooltip", () => {
  afterEach(() => vi.useRealTimers());

  it("fetches the card's variant picture on hover and opens the card after the delay", () => {
    vi.useFakeTimers();
    const requested: string[] = [];
    vi.stubGlobal("Image", class {
      set src(url: string) {
        requested.push(url);
      }
    });
    render(
      <CardTooltip cardId="CARD.SHAPESHIFT" enchantment={{ id: "ENCHANTMENT.SWIFT" }}>
        <b>hover me</b>
      </CardTooltip>,
    );
    fireEvent.mouseEnter(screen.getByText("hover me").parentElement!, { clientX: 10, clientY: 10 });
    expect(requested.map((u) => u.replace(/^.*\/images/, ""))).toEqual(["/cards/shapeshift_skill.png", "/enchantments/swift.png"]);
    act(() => vi.advanceTimersByTime(150));
    expect(card().getByTestId("card-name")).toHaveTextContent("Shapeshift");
    vi.unstubAllGlobals();
  });
});

describe("entity tooltip cards", () => {
  it("shows a relic's localized name, coloured rarity and marked-up text, with a glyph when its picture fails", () => {
    render(<RelicTooltipCard relicId="RELIC.KINDLING" gameNames={{ "RELIC.KINDLING": "Petit bois" }} />);
    const tip = within(screen.getByTestId("relic-tooltip"));
    expect(tip.getByText("Petit bois")).toBeInTheDocument();
    expect(tip.getByText("Uncommon")).toHaveClass("text-sky-300");
    expect(tip.getByText("6")).toHaveStyle({ color: "rgb(147, 197, 253)" });
    fireEvent.error(screen.getByTestId("relic-tooltip").querySelector("img")!);
    expect(tip.getByTestId("relic-glyph")).toBeInTheDocument();
  });

  it("shows a potion's pool in its colour and draws only icon tokens, in the character's colour when given", () => {
    const { rerender } = render(<PotionTooltipCard potionId="POTION.SPARK" />);
    const tip = () => screen.getByTestId("potion-tooltip");
    expect(within(tip()).getByText("Spark")).toBeInTheDocument();
    expect(within(tip()).getByText("Rare")).toHaveClass("text-amber-300");
    expect(within(tip()).getByText("Defect")).toHaveClass("text-blue-400");
    expect(tip()).toHaveTextContent("[gold]Draw[/gold] 1.");
    expect(glyphColors(tip(), "energy-icon")).toEqual(["#3182ce", "#3182ce"]);
    rerender(<PotionTooltipCard potionId="POTION.SPARK" character="CHARACTER.IRONCLAD" gameNames={{ "CHARACTER.DEFECT": "Le Défaut" }} />);
    expect(glyphColors(tip(), "energy-icon")).toEqual(["#e53e3e", "#e53e3e"]);
    expect(within(tip()).getByText("Le Défaut")).toBeInTheDocument();
    fireEvent.error(tip().querySelector("img")!);
    expect(within(tip()).getByTestId("potion-glyph")).toBeInTheDocument();
  });
});
