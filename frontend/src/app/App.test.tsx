import { act, render, screen, waitFor } from "@testing-library/react";
import { StrictMode } from "react";
import { I18nextProvider } from "react-i18next";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { i18n } from "../i18n";
import { App } from "./App";
import { resetPlatformCache } from "./hooks";
import { navigationHistoryStore } from "./navigation/navigationHistoryStore";
import { runNavigationStore } from "./navigation/runNavigationStore";
import { resetStorageBackupForTests } from "./storageBackup";
import { callsOf, frameBackend } from "./testBackend";

function renderApp() {
  return render(
    <StrictMode>
      <I18nextProvider i18n={i18n}>
        <App />
      </I18nextProvider>
    </StrictMode>,
  );
}

describe("App", () => {
  beforeEach(async () => {
    localStorage.clear();
    window.location.hash = "#/";
    resetPlatformCache();
    navigationHistoryStore.setState({ stack: ["/"], cursor: 0 });
    runNavigationStore.setState({ timestamps: [] });
    await i18n.changeLanguage("en");
  });
  afterEach(() => {
    resetStorageBackupForTests();
    vi.useRealTimers();
  });

  it("shows the frame once initialize is ready, titles the window and loads the run order newest first", async () => {
    const fake = frameBackend();
    renderApp();
    expect(await screen.findByTestId("sidebar")).toBeInTheDocument();
    expect(screen.getByTestId("title-bar")).toBeInTheDocument();
    await waitFor(() => expect(runNavigationStore.getState().timestamps).toEqual([300, 200, 100]));
    // Strict mode runs the layout's effect twice in development; each run sets the same title.
    await waitFor(() => expect(callsOf(fake, "plugin:window|set_title").length).toBeGreaterThan(0));
    for (const call of callsOf(fake, "plugin:window|set_title")) expect(call.args).toEqual({ label: "main", value: "Zorv Beta" });
    // The run order is the keys alone; every run summary fetched is the history page's, with its own filter.
    expect(callsOf(fake, "get_run_keys")).toHaveLength(1);
    expect(callsOf(fake, "get_runs_page").filter((c) => c.args.filter === null)).toHaveLength(0);
    expect(callsOf(fake, "mark_startup_success")).toHaveLength(1);
  });

  it.each([
    ["portable", "Zorv Beta - Portable"],
    ["installed", "Zorv Beta"],
  ])("titles a %s copy %j", async (environment, title) => {
    const fake = frameBackend({ get_app_environment: () => environment });
    renderApp();
    await waitFor(() => expect(callsOf(fake, "plugin:window|set_title")[0]?.args.value).toBe(title));
  });

  it("keeps the title when the environment is unknown", async () => {
    const fake = frameBackend({
      get_app_environment: () => {
        throw "Failed to get executable path";
      },
    });
    renderApp();
    await screen.findByTestId("sidebar");
    await act(async () => {});
    expect(callsOf(fake, "plugin:window|set_title")).toHaveLength(0);
  });

  it("stays on the setup screen when initialize asks for a choice, with no title bar", async () => {
    const fake = frameBackend({ initialize: () => ({ status: "no_steam_ids" }) });
    renderApp();
    expect(await screen.findByText("No Steam Installation Found")).toBeInTheDocument();
    expect(screen.queryByTestId("title-bar")).toBeNull();
    expect(callsOf(fake, "get_runs_page")).toHaveLength(0);
  });

  it("shows the close dialog over the setup screen when no close behaviour is stored", async () => {
    const fake = frameBackend({ initialize: () => ({ status: "no_steam_ids" }) });
    renderApp();
    await screen.findByText("No Steam Installation Found");
    await waitFor(() => expect(fake.listening("close-requested").length).toBeGreaterThan(0));
    // Fired before anything asked for the platform: the handling waits for it rather than quitting.
    await act(async () => fake.fire("close-requested"));
    expect(await screen.findByRole("dialog")).toHaveTextContent("Close Zorv?");
    expect(fake.calls.map((c) => c.cmd).filter((c) => c.startsWith("ack") || c === "get_close_behavior")).toEqual([
      "ack_close_request",
      "get_close_behavior",
    ]);
  });

  it.each([
    ["fails", () => Promise.reject("No configuration found. Please run initialization first.")],
    ["answers something other than a list", () => ({ runs: [{ timestamp: 1 }] })],
  ])("keeps the run order it has when get_run_keys %s", async (_, answer) => {
    runNavigationStore.setState({ timestamps: [30, 20] });
    const fake = frameBackend({ get_run_keys: answer });
    renderApp();
    await screen.findByTestId("sidebar");
    await waitFor(() => expect(callsOf(fake, "get_run_keys")).toHaveLength(1));
    await act(async () => {});
    expect(runNavigationStore.getState().timestamps).toEqual([30, 20]);
  });

  it("counts new runs, reloads the run order and shows the toast for 4 s plus the fade", async () => {
    const fake = frameBackend();
    renderApp();
    await screen.findByTestId("sidebar");
    await waitFor(() => expect(fake.listening("runs-updated").length).toBeGreaterThan(0));
    const runOrderCalls = () => callsOf(fake, "get_run_keys");
    await waitFor(() => expect(runOrderCalls()).toHaveLength(1));
    vi.useFakeTimers();
    await act(async () => fake.fire("runs-updated", { anything: true }));
    expect(screen.getByRole("status")).toHaveTextContent("New run detected!");
    await act(async () => {});
    expect(runOrderCalls()).toHaveLength(2);
    await act(async () => vi.advanceTimersByTime(4299));
    expect(screen.getByRole("status")).toBeInTheDocument();
    await act(async () => vi.advanceTimersByTime(1));
    expect(screen.queryByRole("status")).toBeNull();
  });

  it("sends the tray labels at mount and again in the new language", async () => {
    const fake = frameBackend();
    renderApp();
    await screen.findByTestId("sidebar");
    await waitFor(() => expect(callsOf(fake, "set_tray_label").at(-1)?.args).toEqual({ minimizeLabel: "Minimize", quitLabel: "Quit" }));
    await act(async () => {
      await i18n.changeLanguage("de");
    });
    await waitFor(() =>
      expect(callsOf(fake, "set_tray_label").at(-1)?.args).toEqual({ minimizeLabel: "Minimieren", quitLabel: "Beenden" }),
    );
  });

  it("shows an unknown address inside the frame, with a link back to the history", async () => {
    window.location.hash = "#/nonexistent";
    frameBackend();
    renderApp();
    expect(await screen.findByTestId("not-found")).toHaveTextContent("/nonexistent");
    expect(screen.getByTestId("sidebar")).toBeInTheDocument();
    act(() => screen.getByRole("link", { name: "Back to the run history" }).click());
    expect(await screen.findByTestId("filter-bar")).toBeInTheDocument();
    expect(window.location.hash).toBe("#/");
  });

  it("renders the page of a route inside the layout", async () => {
    window.location.hash = "#/settings";
    frameBackend({ get_run_directory_info: () => ({ path: "/runs", file_count: 2 }) });
    renderApp();
    expect(await screen.findByTestId("settings-page")).toHaveTextContent("Settings");
    expect(screen.getByRole("link", { name: "Settings" })).toHaveAttribute("aria-current", "page");
  });
});
