import { act, fireEvent, render, screen, within } from "@testing-library/react";
import type { ReactNode } from "react";
import { I18nextProvider } from "react-i18next";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { AppStateContext } from "../../app/AppStateContext";
import { callsOf, frameBackend } from "../../app/testBackend";
import { TitleBar } from "../../app/TitleBar";
import { i18n } from "../../i18n";
import type { UpdaterState, UpdaterStatus } from "./types";
import { UpdateBanner } from "./UpdateBanner";
import { LABEL_AFTER_MS, PULSE_MS, UpdateButton } from "./UpdateButton";
import { fakeUpdater } from "./updaterFixture";

const AVAILABLE: Partial<UpdaterState> = { status: "updateAvailable", availableVersion: "0.73.0" };

function withState(updater: UpdaterState, children: ReactNode) {
  return (
    <I18nextProvider i18n={i18n}>
      <AppStateContext.Provider value={{ config: { steam_id: "1", profile: "profile1" }, setConfig: () => {}, updater, runsVersion: 0 }}>
        {children}
      </AppStateContext.Provider>
    </I18nextProvider>
  );
}

const updateButton = () => screen.queryByRole("button", { name: /^Update / });

describe("UpdateButton", () => {
  afterEach(() => {
    vi.useRealTimers();
  });

  it.each<[UpdaterStatus, boolean, boolean]>([
    ["updateAvailable", false, true],
    ["updateAvailable", true, true],
    ["idle", false, false],
    ["checking", false, false],
    ["checkFailed", false, false],
    ["downloading", false, false],
    ["installing", false, false],
    ["error", false, false],
  ])("status %s, dismissed %s: shown %s", (status, dismissed, shown) => {
    render(<UpdateButton updater={fakeUpdater({ ...AVAILABLE, status, dismissed })} />);
    expect(updateButton() !== null).toBe(shown);
  });

  it.each([
    ["an installed copy installs in the application", false, "downloadAndInstall", "openManualDownload"],
    ["a portable copy opens the download page", true, "openManualDownload", "downloadAndInstall"],
  ] as const)("%s", (_name, isPortable, called, notCalled) => {
    const updater = fakeUpdater({ ...AVAILABLE, isPortable });
    render(<UpdateButton updater={updater} />);
    const button = updateButton()!;
    expect(button).toHaveAttribute("title", "Update 0.73.0");
    expect(button).toHaveAttribute("tabindex", "-1");
    fireEvent.click(button);
    expect(updater[called]).toHaveBeenCalledTimes(1);
    expect(updater[notCalled]).not.toHaveBeenCalled();
  });

  it.each([
    ["an installed copy installs without the download page", false, false, true],
    ["a portable copy opens the download page", true, true, true],
    ["a portable copy of a build that names no download page has nothing to offer", true, false, false],
  ])("%s: shown %s", (_name, isPortable, hasDownloadPage, shown) => {
    render(<UpdateButton updater={fakeUpdater({ ...AVAILABLE, isPortable, hasDownloadPage })} />);
    expect(updateButton() !== null).toBe(shown);
  });

  it("pulses only when first shown, and spells out its purpose after a minute on offer without interruption", async () => {
    vi.useFakeTimers();
    const { rerender } = render(<UpdateButton updater={fakeUpdater(AVAILABLE)} />);
    expect(screen.getByTestId("update-pulse")).toBeInTheDocument();
    await act(async () => vi.advanceTimersByTime(PULSE_MS));
    expect(screen.queryByTestId("update-pulse")).toBeNull();

    await act(async () => vi.advanceTimersByTime(LABEL_AFTER_MS - PULSE_MS - 1000));
    rerender(<UpdateButton updater={fakeUpdater({ ...AVAILABLE, status: "checking" })} />);
    rerender(<UpdateButton updater={fakeUpdater(AVAILABLE)} />);
    expect(screen.queryByTestId("update-pulse")).toBeNull();
    // The minute starts over when the update is offered anew.
    await act(async () => vi.advanceTimersByTime(LABEL_AFTER_MS - 1));
    expect(screen.queryByText("update")).toBeNull();
    await act(async () => vi.advanceTimersByTime(1));
    expect(screen.getByText("update")).toBeInTheDocument();

    rerender(<UpdateButton updater={fakeUpdater({ ...AVAILABLE, status: "upToDate" })} />);
    rerender(<UpdateButton updater={fakeUpdater(AVAILABLE)} />);
    expect(screen.getByText("update")).toBeInTheDocument();
  });

  it("sits in the title bar, where pressing it neither drags nor maximizes the window", () => {
    const fake = frameBackend();
    const updater = fakeUpdater(AVAILABLE);
    render(withState(updater, <TitleBar />));
    const button = updateButton()!;
    const icon = button.querySelector("svg")!;
    fireEvent.mouseDown(icon);
    fireEvent.doubleClick(icon);
    fireEvent.click(icon);
    expect(callsOf(fake, "plugin:window|start_dragging")).toHaveLength(0);
    expect(callsOf(fake, "plugin:window|toggle_maximize")).toHaveLength(0);
    expect(updater.downloadAndInstall).toHaveBeenCalledTimes(1);
  });
});

describe("UpdateBanner", () => {
  beforeEach(async () => {
    await i18n.changeLanguage("en");
  });

  const banner = () => screen.queryByTestId("update-banner");
  const renderBanner = (overrides: Partial<UpdaterState>) => {
    const updater = fakeUpdater({ ...AVAILABLE, ...overrides });
    render(withState(updater, <UpdateBanner />));
    return updater;
  };

  it.each<[string, Partial<UpdaterState>, boolean]>([
    ["an update on offer", {}, true],
    ["a download", { status: "downloading" }, true],
    ["an installation", { status: "installing" }, true],
    ["a failed update", { status: "error" }, true],
    ["a failed check", { status: "checkFailed" }, false],
    ["no update", { status: "upToDate" }, false],
    ["a check under way", { status: "checking" }, false],
    ["a dismissed update", { dismissed: true }, false],
    ["a dismissed failed update", { status: "error", dismissed: true }, false],
    ["a build for the mod-hosting site", { isNexus: true }, false],
    ["Linux outside an AppImage", { isLinux: true, isAppImage: false }, false],
    ["Linux inside an AppImage", { isLinux: true, isAppImage: true }, true],
  ])("%s: shown %s", (_name, overrides, shown) => {
    renderBanner(overrides);
    expect(banner() !== null).toBe(shown);
  });

  it.each([
    ["an installed copy", false, "Update now", "downloadAndInstall"],
    ["a portable copy", true, "Download update", "openManualDownload"],
  ] as const)("offers the update to %s and dismisses it with the close button", (_name, isPortable, label, action) => {
    const updater = renderBanner({ isPortable });
    expect(banner()).toHaveTextContent("v0.73.0 available");
    fireEvent.click(screen.getByRole("button", { name: label }));
    expect(updater[action]).toHaveBeenCalledTimes(1);
    fireEvent.click(screen.getByRole("button", { name: "Dismiss" }));
    expect(updater.dismiss).toHaveBeenCalledTimes(1);
  });

  it.each<[string, Partial<UpdaterState>, string, string[]]>([
    ["an update for a portable copy", { isPortable: true }, "v0.73.0 available", []],
    ["an update for an installed copy", {}, "v0.73.0 available", ["Update now"]],
    ["a failed update", { status: "error", errorMessage: "disk full" }, "Update failed — disk full", ["Retry"]],
  ])("in a build that names no download page, %s offers no manual download", (_name, overrides, text, buttons) => {
    renderBanner({ ...overrides, hasDownloadPage: false });
    expect(banner()).toHaveTextContent(text);
    const offered = within(banner()!).getAllByRole("button").map((b) => b.textContent);
    // The last button is the dismiss cross, which has no text.
    expect(offered).toEqual([...buttons, ""]);
  });

  it.each<[string, Partial<UpdaterState>, string, string | null]>([
    ["a download of known size", { status: "downloading", downloadProgress: 423, contentLength: 1000 }, "Downloading...", "42%"],
    ["a download of unknown size", { status: "downloading", downloadProgress: 423, contentLength: null }, "Downloading...", null],
    ["an installation", { status: "installing", downloadProgress: 1000, contentLength: 1000 }, "Installing...", null],
  ])("follows %s", (_name, overrides, label, percent) => {
    renderBanner(overrides);
    expect(banner()).toHaveTextContent(label);
    expect(screen.queryByText(/%$/)?.textContent ?? null).toBe(percent);
    const fill = screen.getByTestId("update-progress-fill");
    expect(fill.style.width).toBe(percent ?? "100%");
    expect(fill.className.includes("animate-[pulse_1.5s_ease-in-out_infinite]")).toBe(percent === null);
    expect(screen.queryByRole("button")).toBeNull();
  });

  it("reports a failure with retry, manual download and dismiss", () => {
    const updater = renderBanner({ status: "error", errorMessage: "Signature verification failed" });
    expect(screen.getByRole("alert")).toHaveTextContent("Update failed — Signature verification failed");
    fireEvent.click(screen.getByRole("button", { name: "Retry" }));
    fireEvent.click(screen.getByRole("button", { name: "Download manually" }));
    fireEvent.click(screen.getByRole("button", { name: "Dismiss" }));
    expect(updater.retry).toHaveBeenCalledTimes(1);
    expect(updater.openManualDownload).toHaveBeenCalledTimes(1);
    expect(updater.dismiss).toHaveBeenCalledTimes(1);
  });
});
