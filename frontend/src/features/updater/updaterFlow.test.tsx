import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { I18nextProvider } from "react-i18next";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { App } from "../../app/App";
import { resetPlatformCache } from "../../app/hooks";
import { resetStorageBackupForTests } from "../../app/storageBackup";
import { callsOf, frameBackend } from "../../app/testBackend";
import { i18n } from "../../i18n";
import { CHANNEL_EVENT } from "../../ipc";

const UPDATE = { rid: 3, version: "0.73.0", currentVersion: "0.72.3", date: null, body: "- Faster", rawJson: {} };

const settingsDot = () => screen.getByRole("link", { name: "Settings" }).querySelector(".bg-amber-400");
const banner = () => screen.queryByTestId("update-banner");
const titleButton = () => screen.queryByRole("button", { name: "Update 0.73.0" });

describe("update flow in the application frame", () => {
  beforeEach(async () => {
    localStorage.clear();
    window.location.hash = "#/settings";
    resetPlatformCache();
    await i18n.changeLanguage("en");
    vi.spyOn(console, "info").mockImplementation(() => {});
    vi.spyOn(console, "error").mockImplementation(() => {});
  });
  afterEach(() => {
    resetStorageBackupForTests();
  });

  it("offers a found update in the banner, the title bar, the sidebar and the settings page, and dismisses it everywhere but the title bar", async () => {
    const fake = frameBackend({ "plugin:updater|check": () => UPDATE, set_dismissed_version: () => null, clear_dismissed_version: () => null });
    render(
      <I18nextProvider i18n={i18n}>
        <App />
      </I18nextProvider>,
    );
    await waitFor(() => expect(banner()).toHaveTextContent("v0.73.0 available"));
    expect(titleButton()).toBeInTheDocument();
    expect(settingsDot()).not.toBeNull();
    // The settings page's code arrives with its route.
    expect(await screen.findByTestId("update-controls")).toHaveTextContent("v0.73.0 available");

    fireEvent.click(within(banner()!).getByRole("button", { name: "Dismiss" }));
    expect(banner()).toBeNull();
    expect(settingsDot()).toBeNull();
    expect(titleButton()).toBeInTheDocument();
    expect(callsOf(fake, "set_dismissed_version").map((c) => c.args)).toEqual([{ version: "0.73.0" }]);

    fireEvent.click(screen.getByRole("button", { name: "Re-enable update notifications" }));
    expect(banner()).not.toBeNull();
    expect(settingsDot()).not.toBeNull();
  });

  it("shows the download's progress in the banner and ends in an error with retry when the installation fails", async () => {
    let settle!: (failure: string) => void;
    let channel = 0;
    const fake = frameBackend({
      "plugin:updater|check": () => UPDATE,
      "plugin:updater|download_and_install": (args) => {
        channel = (args.onEvent as { __zorvChannel: number }).__zorvChannel;
        return new Promise((_resolve, reject) => (settle = reject));
      },
    });
    render(
      <I18nextProvider i18n={i18n}>
        <App />
      </I18nextProvider>,
    );
    await waitFor(() => expect(banner()).not.toBeNull());
    fireEvent.click(within(banner()!).getByRole("button", { name: "Update now" }));
    expect(titleButton()).toBeNull();
    await waitFor(() => expect(channel).not.toBe(0));
    await act(async () => {
      fake.fire(CHANNEL_EVENT, { id: channel, message: { event: "Started", data: { contentLength: 200 } } });
      fake.fire(CHANNEL_EVENT, { id: channel, message: { event: "Progress", data: { chunkLength: 50 } } });
    });
    expect(banner()).toHaveTextContent("Downloading...25%");
    await act(async () => settle("Installing updates is not available on this platform"));
    expect(banner()).toHaveTextContent("Update failed — Installing updates is not available on this platform");
    expect(within(banner()!).getByRole("button", { name: "Retry" })).toBeInTheDocument();
  });
});
