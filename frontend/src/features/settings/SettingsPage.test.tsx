import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { I18nextProvider } from "react-i18next";
import { MemoryRouter } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { AppStateContext, type AppConfig } from "../../app/AppStateContext";
import { resetPlatformCache } from "../../app/hooks";
import { LOG_STORAGE_KEY, reloadLogsFromStorage } from "../../app/logStore";
import { callsOf, frameBackend } from "../../app/testBackend";
import { i18n } from "../../i18n";
import { fakeUpdater } from "../updater/updaterFixture";
import type { FakeHandler } from "../../ipc";
import { pageControl } from "./settingsApi";
import { SettingsPage } from "./SettingsPage";

// The tests run in Node; the page's own types know no `process`.
const env = (globalThis as unknown as { process: { env: Record<string, string | undefined> } }).process.env;

const AUTO: AppConfig = { steam_id: "76561198000000001", profile: "profile1" };
const CUSTOM: AppConfig = { steam_id: "", profile: "", custom_history_path: "/home/me/runs" };

function renderPage(config: AppConfig, handlers: Record<string, FakeHandler> = {}) {
  const fake = frameBackend({ get_run_directory_info: () => ({ path: "/data/history", file_count: 3 }), ...handlers });
  const setConfig = vi.fn();
  render(
    <I18nextProvider i18n={i18n}>
      <AppStateContext.Provider value={{ config, setConfig, updater: fakeUpdater(), runsVersion: 0 }}>
        <MemoryRouter>
          <SettingsPage />
        </MemoryRouter>
      </AppStateContext.Provider>
    </I18nextProvider>,
  );
  return { fake, setConfig };
}

const dataSource = () => screen.getByTestId("settings-data-source");

describe("SettingsPage", () => {
  beforeEach(async () => {
    localStorage.clear();
    reloadLogsFromStorage();
    resetPlatformCache();
    await i18n.changeLanguage("en");
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it.each([
    ["an auto-detected account", AUTO, 3, ["Mode:Auto-detected", "Steam ID:76561198000000001", "Profile:profile1", "Path:/data/history"], false, "3 .run files detected"],
    ["a custom folder", CUSTOM, 1, ["Mode:Custom path", "Path:/data/history"], true, "1 .run file detected"],
    ["a folder without run files", CUSTOM, 0, ["Mode:Custom path", "Path:/data/history"], true, null],
  ])("shows %s with its rows, reset button and file count", async (_name, config, count, rows, resettable, countText) => {
    renderPage(config, { get_run_directory_info: () => ({ path: "/data/history", file_count: count }) });
    await within(dataSource()).findByTestId("settings-path");
    const shown = within(dataSource())
      .getAllByRole("definition")
      .map((dd) => `${dd.previousElementSibling?.textContent}${dd.textContent}`);
    expect(shown).toEqual(rows);
    expect(screen.queryByRole("button", { name: "Reset to auto-detect" }) !== null).toBe(resettable);
    expect(screen.queryByTestId("settings-file-count")?.textContent ?? null).toBe(countText);
  });

  it("shows a vanished run folder in red without a path row", async () => {
    renderPage(AUTO, {
      get_run_directory_info: () => {
        throw "History directory not found: /data/history";
      },
    });
    expect(await within(dataSource()).findByRole("alert")).toHaveTextContent("History directory not found: /data/history");
    expect(screen.queryByTestId("settings-path")).toBeNull();
  });

  it("keeps the configuration when the chosen folder holds no run files, and takes a good one with the saved note", async () => {
    const folders = ["/tmp/empty", "/tmp/runs"];
    const saved: AppConfig = { steam_id: "", profile: "", custom_history_path: "/tmp/runs" };
    const { fake, setConfig } = renderPage(AUTO, {
      "plugin:dialog|open": () => folders.shift() ?? null,
      save_custom_path: (args) => {
        if (args.path === "/tmp/empty") throw "No .run files found in: /tmp/empty";
        return saved;
      },
    });
    await screen.findByTestId("settings-path");
    fireEvent.click(screen.getByRole("button", { name: "Browse..." }));
    expect(await within(dataSource()).findByRole("alert")).toHaveTextContent("No .run files found in: /tmp/empty");
    expect(setConfig).not.toHaveBeenCalled();

    vi.useFakeTimers({ shouldAdvanceTime: true });
    fireEvent.click(screen.getByRole("button", { name: "Browse..." }));
    expect(await screen.findByText("Configuration saved.")).toBeInTheDocument();
    expect(setConfig).toHaveBeenCalledWith(saved);
    expect(within(dataSource()).queryByRole("alert")).toBeNull();
    expect(callsOf(fake, "get_run_directory_info")).toHaveLength(2);
    await act(async () => vi.advanceTimersByTime(2000));
    expect(screen.queryByText("Configuration saved.")).toBeNull();
  });

  it.each([
    ["two accounts send the frame back to the setup", { status: "choose_steam_id", steam_ids: ["1", "2"] }, null],
    ["a single account and profile are taken at once", { status: "ready", config: AUTO }, AUTO],
  ])("reset to auto-detect: %s", async (_name, answer, expected) => {
    const { fake, setConfig } = renderPage(CUSTOM, { reset_to_auto_detect: () => answer });
    fireEvent.click(await screen.findByRole("button", { name: "Reset to auto-detect" }));
    await waitFor(() => expect(setConfig).toHaveBeenCalledWith(expected));
    if (expected) {
      expect(await screen.findByText("Configuration saved.")).toBeInTheDocument();
      await waitFor(() => expect(callsOf(fake, "get_run_directory_info")).toHaveLength(2));
    } else {
      expect(callsOf(fake, "get_run_directory_info")).toHaveLength(1);
    }
  });

  it("checks the stored close behaviour and stores a new choice, null for asking", async () => {
    const { fake } = renderPage(AUTO, { get_close_behavior: () => "minimize", set_close_behavior: () => null });
    const radio = (name: string) => screen.findByRole("radio", { name });
    await waitFor(async () => expect(await radio("Minimize to system tray")).toBeChecked());
    expect(screen.getAllByRole("radio").map((r) => r.getAttribute("name"))).toEqual(["close_behavior", "close_behavior", "close_behavior"]);
    fireEvent.click(await radio("Ask every time"));
    await waitFor(async () => expect(await radio("Ask every time")).toBeChecked());
    expect(await radio("Minimize to system tray")).not.toBeChecked();
    expect(callsOf(fake, "set_close_behavior").map((c) => c.args)).toEqual([{ behavior: null }]);
  });

  it.each([
    ["the backend refused to answer", () => Promise.reject("Failed to parse update prefs: bad")],
    ["another text is stored", () => "hide"],
  ])("checks no close option when %s", async (_name, handler) => {
    const { fake } = renderPage(AUTO, { get_close_behavior: handler });
    await screen.findAllByRole("radio");
    await waitFor(() => expect(callsOf(fake, "get_close_behavior")).toHaveLength(1));
    await act(async () => {});
    for (const radio of screen.getAllByRole("radio")) expect(radio).not.toBeChecked();
  });

  it("says so for 3 seconds when there is no log to export, without opening a dialog", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const { fake } = renderPage(AUTO);
    fireEvent.click(screen.getByRole("button", { name: "Export logs" }));
    expect(await screen.findByText("No logs to export")).toBeInTheDocument();
    expect(callsOf(fake, "plugin:dialog|save")).toHaveLength(0);
    await act(async () => vi.advanceTimersByTime(3000));
    expect(screen.queryByText("No logs to export")).toBeNull();
  });

  describe("log export with entries", () => {
    const zone = env.TZ;
    beforeEach(() => {
      localStorage.setItem(LOG_STORAGE_KEY, JSON.stringify([{ ts: "2026-03-01T22:29:00.000Z", level: "INFO", prefix: "Test", message: "hello" }]));
      reloadLogsFromStorage();
      // 00:30 on 2 March in a zone two hours ahead of UTC is still 1 March in UTC.
      env.TZ = "Etc/GMT-2";
      vi.useFakeTimers({ shouldAdvanceTime: true, toFake: ["setTimeout", "clearTimeout", "Date"] });
      vi.setSystemTime(new Date("2026-03-01T22:30:00Z"));
    });
    afterEach(() => {
      if (zone === undefined) delete env.TZ;
      else env.TZ = zone;
    });

    it.each([
      ["written", "/tmp/log.txt", false, "Logs exported successfully"],
      ["cancelled", null, false, null],
      ["refused by the backend", "/nope/log.txt", true, "Failed to export logs"],
    ])("names the file by the UTC date and reports an export %s", async (_name, path, writeFails, message) => {
      expect(new Date().getDate()).toBe(2);
      const { fake } = renderPage(AUTO, {
        "plugin:dialog|save": () => path,
        write_export_file: () => {
          if (writeFails) throw "Failed to write export file: No such file or directory";
          return null;
        },
      });
      fireEvent.click(screen.getByRole("button", { name: "Export logs" }));
      await waitFor(() => expect(callsOf(fake, "plugin:dialog|save")).toHaveLength(1));
      expect(callsOf(fake, "plugin:dialog|save")[0]!.args).toEqual({
        options: { defaultPath: "zorv-logs-2026-03-01.txt", filters: [{ name: "Text", extensions: ["txt"] }] },
      });
      await act(async () => {});
      const status = screen.queryByRole("status");
      expect(status?.textContent ?? null).toBe(message);
      if (path) expect(callsOf(fake, "write_export_file")[0]!.args).toEqual({ path, content: "[2026-03-01T22:29:00.000Z] INFO  [Test] hello" });
      await act(async () => vi.advanceTimersByTime(3000));
      expect(screen.queryByRole("status")).toBeNull();
    });
  });

  it("arms the clearing on the first press and disarms it after 5 seconds", async () => {
    vi.useFakeTimers();
    renderPage(AUTO);
    fireEvent.click(screen.getByRole("button", { name: "Clear local data" }));
    expect(screen.getByRole("button", { name: "Click again to confirm" })).toBeInTheDocument();
    await act(async () => vi.advanceTimersByTime(4900));
    expect(screen.getByRole("button", { name: "Click again to confirm" })).toBeInTheDocument();
    await act(async () => vi.advanceTimersByTime(100));
    expect(screen.getByRole("button", { name: "Clear local data" })).toBeInTheDocument();
  });

  it("clears the whole storage but for what the backup holds, and reloads 800 ms later", async () => {
    vi.useFakeTimers();
    const reload = vi.spyOn(pageControl, "reload").mockImplementation(() => {});
    renderPage(AUTO, { load_local_storage: () => ({ zorv_language: "fr" }) });
    localStorage.setItem("zorv:history_columns", "[]");
    localStorage.setItem("zorv_language", "en");
    localStorage.setItem("zorv_more_open", "true");
    fireEvent.click(screen.getByRole("button", { name: "Clear local data" }));
    fireEvent.click(screen.getByRole("button", { name: "Click again to confirm" }));
    // The backup's answer arrives without any timer.
    await act(async () => {});
    expect(screen.getByText("Local data cleared. Reloading…")).toBeInTheDocument();
    expect({ ...localStorage }).toEqual({ zorv_language: "fr" });
    await act(async () => vi.advanceTimersByTime(799));
    expect(reload).not.toHaveBeenCalled();
    await act(async () => vi.advanceTimersByTime(1));
    expect(reload).toHaveBeenCalledTimes(1);
  });

  it("shows the version, the idle update controls, the privacy link and the bug report button", async () => {
    renderPage(AUTO);
    await waitFor(() => expect(screen.getByTestId("settings-version")).toHaveTextContent("0.72.3"));
    expect(screen.getByRole("button", { name: "Check for updates" })).toBeEnabled();
    expect(screen.getByRole("button", { name: "Report a bug" })).toBeInTheDocument();
    for (const a of screen.getByTestId("settings-about").querySelectorAll("a")) {
      expect(a).toHaveAttribute("target", "_blank");
      expect(a).toHaveAttribute("rel", "noopener noreferrer");
    }
    for (const a of screen.getAllByRole("link", { name: "Spire Codex" })) expect(a).toHaveAttribute("href", "https://spire-codex.com");
    expect(screen.getByRole("button", { name: "Privacy policy" })).toBeInTheDocument();
  });
});
