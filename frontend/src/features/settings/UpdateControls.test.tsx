import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { I18nextProvider } from "react-i18next";
import { MemoryRouter } from "react-router";
import { beforeEach, describe, expect, it, vi } from "vitest";
import type { UpdaterState } from "../../app/AppStateContext";
import { i18n } from "../../i18n";
import { fakeUpdater } from "../updater/updaterFixture";
import { AboutSection } from "./AboutSection";

function renderAbout(overrides: Partial<UpdaterState>) {
  const updater = fakeUpdater({ availableVersion: "0.73.0", ...overrides });
  render(
    <I18nextProvider i18n={i18n}>
      <MemoryRouter>
        <AboutSection version="0.72.3" updater={updater} />
      </MemoryRouter>
    </I18nextProvider>,
  );
  return updater;
}

const controls = () => screen.getByTestId("update-controls");
const checkButton = () => screen.getByRole("button", { name: "Check for updates" });

describe("settings update controls", () => {
  beforeEach(async () => {
    await i18n.changeLanguage("en");
  });

  it.each<[string, Partial<UpdaterState>, string, boolean]>([
    ["idle", { status: "idle" }, "", true],
    ["checking", { status: "checking" }, "Checking...", false],
    ["up to date", { status: "upToDate" }, "No new update", true],
    ["an update", { status: "updateAvailable" }, "v0.73.0 availableUpdate now", true],
    ["an update for a portable copy", { status: "updateAvailable", isPortable: true }, "v0.73.0 availableDownload update", true],
    ["a failed check", { status: "checkFailed", checkError: "offline" }, "Could not check for updatesofflineDownload manually", true],
    ["a download", { status: "downloading", downloadProgress: 250, contentLength: 1000 }, "Downloading...25%", false],
    ["an installation", { status: "installing", downloadProgress: 1000, contentLength: 1000 }, "Installing...", false],
    ["a failed update", { status: "error", errorMessage: "disk full" }, "Update failed — disk fullRetryDownload manually", true],
    // A build that names no download page offers no way to it.
    ["a portable copy, no download page", { status: "updateAvailable", isPortable: true, hasDownloadPage: false }, "v0.73.0 available", true],
    ["a failed check, no download page", { status: "checkFailed", checkError: "offline", hasDownloadPage: false }, "Could not check for updatesoffline", true],
    ["a failed update, no download page", { status: "error", errorMessage: "disk full", hasDownloadPage: false }, "Update failed — disk fullRetry", true],
  ])("%s: shows its status and the check button enabled %s", (_name, state, text, enabled) => {
    renderAbout(state);
    expect(controls().firstElementChild!.textContent).toBe(`Check for updates${text}`);
    expect(checkButton().hasAttribute("disabled")).toBe(!enabled);
  });

  it("wires each button to its operation", () => {
    const offered = renderAbout({ status: "updateAvailable" });
    fireEvent.click(checkButton());
    fireEvent.click(screen.getByRole("button", { name: "Update now" }));
    expect(offered.checkForUpdate).toHaveBeenCalledTimes(1);
    expect(offered.downloadAndInstall).toHaveBeenCalledTimes(1);
  });

  it.each([
    ["a failed update", { status: "error" }, ["Retry", "retry"], ["Download manually", "openManualDownload"]],
    ["a portable copy", { status: "updateAvailable", isPortable: true }, ["Download update", "openManualDownload"], null],
    ["a failed check", { status: "checkFailed" }, ["Download manually", "openManualDownload"], null],
  ] as const)("%s offers its buttons", (_name, state, first, second) => {
    const updater = renderAbout(state);
    for (const pair of [first, second]) {
      if (!pair) continue;
      fireEvent.click(within(controls()).getByRole("button", { name: pair[0] }));
      expect(updater[pair[1]]).toHaveBeenCalledTimes(1);
    }
    expect(updater.downloadAndInstall).not.toHaveBeenCalled();
  });

  it("shows the last check time except while checking", () => {
    const at = new Date(2026, 2, 1, 14, 5, 9);
    renderAbout({ status: "upToDate", lastCheckedAt: at });
    expect(screen.getByTestId("settings-last-checked")).toHaveTextContent(`Last checked at ${at.toLocaleTimeString()}`);
    cleanup();
    renderAbout({ status: "checking", lastCheckedAt: at });
    expect(screen.queryByTestId("settings-last-checked")).toBeNull();
  });

  it("lists the cleaned release notes of an update on offer", () => {
    renderAbout({ status: "updateAvailable", releaseNotes: "## Changes\n- **Faster** loading (ZRV-12)\n- See https://example.com/notes\n* Fixed the chart" });
    const box = screen.getByTestId("settings-whats-new");
    expect(within(box).getByRole("heading")).toHaveTextContent("What's new in v0.73.0");
    expect(within(box).getAllByRole("listitem").map((li) => li.textContent)).toEqual(["Faster loading", "See", "Fixed the chart"]);
  });

  it("offers to re-enable the notice of a dismissed update", () => {
    const updater = renderAbout({ status: "updateAvailable", dismissed: true });
    fireEvent.click(screen.getByRole("button", { name: "Re-enable update notifications" }));
    expect(updater.undismiss).toHaveBeenCalledTimes(1);
    cleanup();
    renderAbout({ status: "updateAvailable", dismissed: false });
    expect(screen.queryByRole("button", { name: "Re-enable update notifications" })).toBeNull();
  });

  it("offers the updater diagnostic only after a failed check, and shows its report", async () => {
    let finish!: (v: { url: string; results: string[] }) => void;
    const diagnoseUpdater = vi.fn(() => new Promise<{ url: string; results: string[] }>((resolve) => (finish = resolve)));
    renderAbout({ status: "checkFailed", diagnoseUpdater });
    fireEvent.click(screen.getByRole("button", { name: "Run updater diagnostic" }));
    expect(screen.getByRole("button", { name: "Running diagnostic..." })).toBeDisabled();
    await act(async () => finish({ url: "https://u.example/update/windows-x86_64/0.72.3", results: ["Endpoint: 404 Not Found", "Plugin check(): up to date (null)"] }));
    const report = screen.getByTestId("settings-diagnostic");
    expect([...report.children].map((p) => p.textContent)).toEqual([
      "Endpoint: https://u.example/update/windows-x86_64/0.72.3",
      "Endpoint: 404 Not Found",
      "Plugin check(): up to date (null)",
    ]);
    expect(screen.getByRole("button", { name: "Run updater diagnostic" })).toBeEnabled();

    cleanup();
    renderAbout({ status: "upToDate" });
    expect(screen.queryByRole("button", { name: "Run updater diagnostic" })).toBeNull();
  });

  it("shows a diagnostic that throws as an unknown address with one error line", async () => {
    renderAbout({ status: "checkFailed", diagnoseUpdater: vi.fn(() => Promise.reject(new Error("no version"))) });
    fireEvent.click(screen.getByRole("button", { name: "Run updater diagnostic" }));
    const report = await screen.findByTestId("settings-diagnostic");
    expect([...report.children].map((p) => p.textContent)).toEqual(["Endpoint: ?", "Diagnostic error: no version"]);
  });
});
