import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { i18n } from "../../i18n";
import { BadgeIcon } from "./badges/BadgeIcon";
import { MapNodeBadge } from "./MapNodeBadge";
import { CardTypePreview } from "./tooltips/hoverTooltips";
import { MonsterTooltip } from "./tooltips/MonsterTooltip";

describe("shared display blocks", () => {
  it.each([
    ["rest_site", undefined, "Rest"],
    ["monster", undefined, "Combat"],
    ["unknown", "Évènement", "Évènement"],
  ])("map node %s shows %s", (type, label, text) => {
    render(<MapNodeBadge type={type} label={label} />);
    expect(screen.getByText(text)).toBeInTheDocument();
  });

  it.each([
    ["ru", "elite", "Элита"],
    ["de", "rest_site", "Rast"],
    ["zh", "ancient", "先古之民"],
  ])("names a map node in the interface language (%s %s)", async (code, type, text) => {
    await i18n.changeLanguage(code);
    try {
      render(<MapNodeBadge type={type} />);
      expect(screen.getByText(text)).toBeInTheDocument();
    } finally {
      await i18n.changeLanguage("en");
    }
  });

  it("renders nothing for a map node type it does not know", () => {
    const { container } = render(<MapNodeBadge type="portal" />);
    expect(container).toBeEmptyDOMElement();
  });

  it("shows a monster id unknown to the catalogue as its label alone", () => {
    const { container } = render(<MonsterTooltip monsterId="ENCOUNTER.NOBODY"><b>Nobody</b></MonsterTooltip>);
    expect(container.innerHTML).toBe("<b>Nobody</b>");
  });

  it("falls back to the glyph when the badge picture fails", () => {
    const { container } = render(<BadgeIcon badgeId="BADGE.PERFECT" size={32} />);
    const img = container.querySelector("img")!;
    expect(img.getAttribute("src")).toMatch(/badge_perfect\.png$/);
    fireEvent.error(img);
    expect(screen.getByTestId("badge-fallback")).toBeInTheDocument();
  });

  it("labels a card whose type the catalogue does not know as unknown, never as an attack", () => {
    render(<CardTypePreview cardId="CARD.BACKFLIP" />);
    expect(screen.getByText("Unknown")).toBeInTheDocument();
    expect(screen.queryByText("Attack")).toBeNull();
  });
});
