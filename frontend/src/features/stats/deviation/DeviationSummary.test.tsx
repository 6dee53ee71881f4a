import { act, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { i18n } from "../../../i18n";
import type { Deviation } from "./deviation";
import { CardDeviationSummary, RelicDeviationSummary } from "./DeviationSummary";

afterEach(async () => {
  await act(() => i18n.changeLanguage("en"));
});

const row = (id: string, personalRate: number, communityRate: number) => ({ id, name: id.slice(id.indexOf(".") + 1), personalRate, communityRate, delta: personalRate - communityRate });

// German sets its percent sign apart with a no-break space.
const rowTexts = (panel: HTMLElement) =>
  within(panel)
    .getAllByTestId("deviation-row")
    .map((r) => r.textContent!.replace(/[\u00a0\u202f]/g, " "));
const panelOf = (title: string) => screen.getByRole("heading", { name: title }).parentElement!;

describe("deviation panels", () => {
  it.each<[string, string[], string[]]>([
    ["en", ["Bash", "You: 75.0%", "Community: 50.0%", "↑ +25.0%"], ["Anger", "You: 10.0%", "Community: 22.5%", "↓ -12.5%"]],
    ["de", ["Bash", "Du: 75,0 %", "Community: 50,0 %", "↑ +25,0 %"], ["Anger", "Du: 10,0 %", "Community: 22,5 %", "↓ -12,5 %"]],
  ])("show each card's rates and their difference in the language's number form (%s)", async (language, signature, ignored) => {
    await act(() => i18n.changeLanguage(language));
    const deviation: Deviation = { signature: [row("CARD.Bash", 75, 50)], ignored: [row("CARD.Anger", 10, 22.5)] };
    render(<CardDeviationSummary deviation={deviation} />);
    const [signatureTitle, ignoredTitle] = screen.getAllByRole("heading").map((h) => h.textContent!);
    expect(rowTexts(panelOf(signatureTitle!))).toEqual([signature.join("")]);
    expect(rowTexts(panelOf(ignoredTitle!))).toEqual([ignored.join("")]);
  });

  it("name the relic panels, leave out an empty side and show nothing without a deviation", () => {
    const { rerender, container } = render(<RelicDeviationSummary deviation={{ signature: [row("RELIC.Vajra", 60, 40)], ignored: [] }} />);
    expect(screen.getAllByRole("heading").map((h) => h.textContent)).toEqual(["Your signature relics"]);
    expect(rowTexts(panelOf("Your signature relics"))).toHaveLength(1);
    rerender(<RelicDeviationSummary deviation={null} />);
    expect(container).toBeEmptyDOMElement();
  });
});
