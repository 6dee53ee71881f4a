import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { EnchantmentIcon } from "../ui/EnchantmentIcon";
import { BetaBadge, CardThumbnail, CardTypeIcon, IMAGE_BASE, PotionIcon, RelicIcon } from "./index";

vi.mock("./data/betaData", () => ({
  BETA_DATA: { cards: { "CARD.GLIMMER": { cost: 1, rarity: "uncommon", type: "skill", color: "regent" } }, relics: {} },
}));

describe("CardTypeIcon", () => {
  it.each([
    ["attack", true, "text-red-400"],
    ["power", true, "text-amber-400"],
    ["quest", false, null],
  ])("%s coloured %s has class %s", (type, colored, textClass) => {
    const { container } = render(<CardTypeIcon type={type} colored={colored} size={20} />);
    const svg = container.querySelector("svg")!;
    expect(svg.getAttribute("data-card-type")).toBe(type);
    expect(svg.getAttribute("width")).toBe("20");
    if (textClass) expect(svg).toHaveClass(textClass);
    else expect(svg.getAttribute("class") ?? "").not.toMatch(/text-/);
  });

  it("draws the same warning card for a missing or unknown type", () => {
    const glyph = (type: string | null) => render(<CardTypeIcon type={type} />).container.querySelector("svg")!.innerHTML;
    expect(glyph("constructor")).toBe(glyph(null));
    expect(glyph("attack")).not.toBe(glyph(null));
  });
});

describe("pictures with fallbacks", () => {
  it("frames a card thumbnail in its rarity colour and switches to its type glyph for good once the picture fails", () => {
    const { container, rerender } = render(<CardThumbnail cardId="CARD.STRIKE_IRONCLAD" />);
    const img = container.querySelector("img")!;
    expect(img).toHaveAttribute("src", `${IMAGE_BASE}/cards/strike_ironclad.png`);
    expect(img).toHaveAttribute("loading", "lazy");
    fireEvent.error(img);
    rerender(<CardThumbnail cardId="CARD.STRIKE_IRONCLAD" />);
    expect(container.querySelector("img")).toBeNull();
    const glyph = container.querySelector("svg")!;
    expect(glyph.getAttribute("data-card-type")).toBe("attack");
    expect(glyph.getAttribute("width")).toBe("16");
    const frame = container.querySelector("[data-testid=card-thumbnail] > span:last-child") as HTMLElement;
    expect(frame.style.boxShadow).toContain("1.5px #6b7280");

    const beta = render(<CardThumbnail cardId="CARD.GLIMMER" width={40} height={40} />).container;
    expect((beta.querySelector("[data-testid=card-thumbnail] > span:last-child") as HTMLElement).style.boxShadow).toContain("#6b8abf");
  });

  it("shows the thumbnail's glyph at once for an id that has no picture", () => {
    render(<CardThumbnail cardId="RELIC.NOT_A_CARD" />);
    expect(screen.getByTestId("card-thumbnail").querySelector("img")).toBeNull();
  });

  it("gives potions a flask and relics a question mark when their picture fails", () => {
    const potion = render(<PotionIcon potionId="POTION.FIRE_POTION" size={40} />).container;
    expect(potion.querySelector("img")).toHaveAttribute("src", `${IMAGE_BASE}/potions/fire_potion.png`);
    fireEvent.error(potion.querySelector("img")!);
    expect(screen.getByTestId("potion-glyph")).toHaveClass("text-teal-400");

    const relic = render(<RelicIcon relicId="RELIC.YUMMY_COOKIE" character="CHARACTER.DEFECT" />).container;
    expect(relic.querySelector("img")).toHaveAttribute("src", `${IMAGE_BASE}/relics/yummy_cookie_defect.png`);
    fireEvent.error(relic.querySelector("img")!);
    expect(screen.getByTestId("relic-glyph")).toBeInTheDocument();
  });

  it("lends the shared enchantment icon its picture address", () => {
    const { container } = render(<EnchantmentIcon enchantmentId="ENCHANTMENT.SHARP" />);
    expect(container.querySelector("img")).toHaveAttribute("src", `${IMAGE_BASE}/enchantments/sharp.png`);
  });
});

describe("BetaBadge", () => {
  it("appears only for an entity of the beta catalogue part it names", () => {
    const { container } = render(
      <>
        <BetaBadge entityType="cards" entityId="CARD.GLIMMER" />
        <BetaBadge entityType="cards" entityId="CARD.STRIKE_IRONCLAD" />
        <BetaBadge entityType="relics" entityId="CARD.GLIMMER" />
        <BetaBadge entityType="potions" entityId="CARD.GLIMMER" />
      </>,
    );
    expect(screen.getAllByText("Beta")).toHaveLength(1);
    expect(container.children).toHaveLength(1);
  });
});
