import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { WINDOW_RESIZE_EVENT } from "./appWindow";
import { callsOf, frameBackend } from "./testBackend";
import { TitleBar } from "./TitleBar";

describe("TitleBar", () => {
  it.each([
    ["the empty drag region, left button", () => screen.getByTestId("title-bar").querySelector("[data-drag-region]")!, 0, 1],
    ["the empty drag region, right button", () => screen.getByTestId("title-bar").querySelector("[data-drag-region]")!, 2, 1],
    ["the bar itself", () => screen.getByTestId("title-bar"), 0, 1],
    ["a button", () => screen.getByRole("button", { name: "Minimize" }), 0, 0],
  ])("a press and a double click on %s", (_name, target, button, drags) => {
    const fake = frameBackend();
    render(<TitleBar />);
    fireEvent.mouseDown(target(), { button });
    fireEvent.doubleClick(target());
    expect(callsOf(fake, "plugin:window|start_dragging")).toHaveLength(drags);
    expect(callsOf(fake, "plugin:window|toggle_maximize")).toHaveLength(drags);
  });

  it("switches the maximize icon through the resize event, whoever maximized", async () => {
    const fake = frameBackend();
    render(<TitleBar />);
    expect(await screen.findByTestId("icon-maximize")).toBeInTheDocument();
    await waitFor(() => expect(fake.listening(WINDOW_RESIZE_EVENT)).toHaveLength(1));

    fireEvent.doubleClick(screen.getByTestId("title-bar").querySelector("[data-drag-region]")!);
    await act(async () => fake.fire(WINDOW_RESIZE_EVENT, { width: 1920, height: 1080 }));
    expect(await screen.findByTestId("icon-restore")).toBeInTheDocument();

    fireEvent.click(screen.getByRole("button", { name: "Restore" }));
    await act(async () => fake.fire(WINDOW_RESIZE_EVENT));
    expect(await screen.findByTestId("icon-maximize")).toBeInTheDocument();
  });

  it("sends minimize and close for the main window, and unsubscribes when it goes", async () => {
    const fake = frameBackend();
    const { unmount } = render(<TitleBar />);
    fireEvent.click(screen.getByRole("button", { name: "Minimize" }));
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(callsOf(fake, "plugin:window|minimize")[0]?.args).toEqual({ label: "main" });
    expect(callsOf(fake, "plugin:window|close")[0]?.args).toEqual({ label: "main" });
    await waitFor(() => expect(fake.listening(WINDOW_RESIZE_EVENT)).toHaveLength(1));
    unmount();
    await waitFor(() => expect(fake.listening(WINDOW_RESIZE_EVENT)).toHaveLength(0));
  });
});
