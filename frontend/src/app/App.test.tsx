import { render, screen } from "@testing-library/react";
import { StrictMode } from "react";
import { describe, expect, it } from "vitest";
import { createFakeTransport, setTransport } from "../ipc";
import { App } from "./App";

describe("App", () => {
  it("shows the backend's platform and environment and reports its start once per page load", async () => {
    const fake = createFakeTransport({
      get_platform: () => "windows",
      get_app_environment: () => "portable",
      mark_startup_success: () => null,
    });
    setTransport(fake);
    const { unmount } = render(
      <StrictMode>
        <App />
      </StrictMode>,
    );
    expect(await screen.findByText("windows")).toHaveAttribute("data-testid", "platform");
    expect(screen.getByTestId("environment")).toHaveTextContent("portable");
    expect(screen.queryByRole("alert")).toBeNull();

    unmount();
    render(<App />);
    await screen.findByText("windows");
    expect(fake.calls.filter((c) => c.cmd === "mark_startup_success")).toHaveLength(1);
  });

  it("shows a failed call's message and still the answers that arrived", async () => {
    setTransport(
      createFakeTransport({
        get_platform: () => "windows",
        get_app_environment: () => {
          throw "Failed to get executable path: gone";
        },
      }),
    );
    render(<App />);
    expect(await screen.findByRole("alert")).toHaveTextContent("Failed to get executable path: gone");
    expect(screen.getByTestId("platform")).toHaveTextContent("windows");
  });
});
