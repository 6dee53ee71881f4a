import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { LazyRunNotesViewer } from "./LazyRunNotesViewer";

const NOTES = "**Bold** move: @[Strike](card:CARD.STRIKE_IRONCLAD) beats &lt;script&gt;";

describe("LazyRunNotesViewer", () => {
  it("shows the notes' plain text, never their markup, until the viewer's code has arrived", async () => {
    // The viewer's module is fetched at the first render, so this render is the first hover's.
    const { container } = render(<LazyRunNotesViewer notes={NOTES} bare />);
    expect(screen.queryByTestId("run-notes")).toBeNull();
    expect(container.textContent).toBe("Bold move: Strike beats <script>");

    const rendered = await screen.findByTestId("run-notes", {}, { timeout: 60_000 });
    expect(screen.queryByTestId("run-notes-plain")).toBeNull();
    expect(rendered.querySelector("strong")).toHaveTextContent("Bold");
    expect(screen.getByTestId("entity-mention")).toHaveAttribute("data-entity-id", "CARD.STRIKE_IRONCLAD");
  });
});
