import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { getDisplayName } from "../../gameData";
import { RunNotesViewer } from "./RunNotesViewer";

describe("RunNotesViewer", () => {
  it("renders nothing for empty notes", () => {
    for (const notes of [null, ""]) {
      const { container, unmount } = render(<RunNotesViewer notes={notes} />);
      expect(container).toBeEmptyDOMElement();
      unmount();
    }
  });

  it("shows a mention as a chip with the entity's current name, not the stored label", () => {
    render(<RunNotesViewer notes="Took **@[Old label](card:CARD.STRIKE_IRONCLAD)** early." />);
    const chip = screen.getByTestId("entity-mention");
    expect(chip).toHaveAttribute("data-entity-id", "CARD.STRIKE_IRONCLAD");
    expect(chip).toHaveTextContent(getDisplayName("CARD.STRIKE_IRONCLAD"));
    expect(chip).not.toHaveTextContent("Old label");
    expect(chip.closest("strong")).not.toBeNull();
  });

  it("keeps malformed mentions as their text, without the link part", () => {
    render(<RunNotesViewer notes="@[s](card:card.strike) and @[t](event:EVENT.X)" />);
    expect(screen.queryByTestId("entity-mention")).toBeNull();
    const root = screen.getByTestId("run-notes");
    expect(root).toHaveTextContent("@s and @t");
    for (const a of root.querySelectorAll("a")) expect(a).not.toHaveAttribute("href");
  });

  it("drops raw HTML, pictures and links to anything but web pages; web links open outside", () => {
    render(
      <RunNotesViewer
        notes={'<b>raw</b> ![pic](https://x.test/a.png) [bad](javascript:alert(1)) [good](https://example.com)\n\n#### deep'}
        bare
      />,
    );
    const root = screen.getByTestId("run-notes");
    expect(root.querySelector("b, img, h4")).toBeNull();
    const links = root.querySelectorAll("a");
    const good = [...links].find((a) => a.textContent === "good")!;
    expect(good).toHaveAttribute("href", "https://example.com");
    expect(good).toHaveAttribute("target", "_blank");
    expect(good).toHaveAttribute("rel", "noopener noreferrer");
    for (const a of links) expect(a.getAttribute("href") ?? "").not.toMatch(/javascript/);
    expect(root).toHaveTextContent("deep");
  });

  it("wraps the notes in a panel unless bare", () => {
    const { container } = render(<RunNotesViewer notes="hi" />);
    expect(container.firstElementChild).not.toBe(screen.getByTestId("run-notes"));
  });
});
