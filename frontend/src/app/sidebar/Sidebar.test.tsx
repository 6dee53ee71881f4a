import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { I18nextProvider } from "react-i18next";
import { MemoryRouter } from "react-router";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { fakeUpdater } from "../../features/updater/updaterFixture";
import { i18n } from "../../i18n";
import { AppStateContext, type UpdaterState } from "../AppStateContext";
import { keepValue, resetKeptValuesForTests } from "../keptValues";
import { callsOf, frameBackend } from "../testBackend";
import { isNavItemActive } from "./navItems";
import { Sidebar } from "./Sidebar";
import { AuthContext, UploadSyncContext, type UploadSyncState } from "../../features/cloud";
import type { Session } from "@supabase/supabase-js";

function renderSidebar(path = "/", updater: Partial<UpdaterState> = {}) {
  return render(
    <I18nextProvider i18n={i18n}>
      <AppStateContext.Provider value={{ config: { steam_id: "1", profile: "profile1" }, setConfig: () => {}, updater: fakeUpdater(updater), runsVersion: 0 }}>
        <MemoryRouter initialEntries={[path]}>
          <Sidebar />
        </MemoryRouter>
      </AppStateContext.Provider>
    </I18nextProvider>,
  );
}

function renderWithSync(sync: UploadSyncState, signedIn = true) {
  const session = signedIn ? ({ user: { id: "u1", email: "a@example.com" } } as unknown as Session) : null;
  return render(
    <I18nextProvider i18n={i18n}>
      <AuthContext.Provider value={{ session, profile: null, setProfile: () => {} }}>
        <UploadSyncContext.Provider value={sync}>
          <MemoryRouter>
            <Sidebar />
          </MemoryRouter>
        </UploadSyncContext.Provider>
      </AuthContext.Provider>
    </I18nextProvider>,
  );
}

const activeLinks = () =>
  screen
    .getAllByRole("link")
    .filter((a) => a.getAttribute("aria-current") === "page")
    .map((a) => a.textContent);

describe("Sidebar", () => {
  beforeEach(async () => {
    localStorage.clear();
    await i18n.changeLanguage("en");
  });

  it.each([
    ["/", "/", true],
    ["/", "/run/123", false],
    ["/stats", "/stats", true],
    ["/stats", "/statsx", false],
    ["/global-stats", "/global-stats/silent", true],
    ["/settings", "/settings/deeper", true],
  ])("entry %s is active on %s: %s", (item, path, active) => {
    expect(isNavItemActive(item, path)).toBe(active);
  });

  it("marks Global Statistics and the Silent link active on the Silent's page, nothing on a run page", () => {
    frameBackend();
    localStorage.setItem("zorv_global_stats_open", "true");
    const { unmount } = renderSidebar("/global-stats/silent");
    expect(activeLinks()).toEqual(["Global Statistics", "Silent"]);
    expect(screen.getByRole("link", { name: /Silent/ })).toHaveStyle({ color: "#38a169" });
    unmount();
    renderSidebar("/run/1712345678");
    expect(activeLinks()).toEqual([]);
  });

  it("writes its defaults at the first start", () => {
    frameBackend();
    renderSidebar();
    expect(
      ["zorv_sidebar_collapsed", "zorv_seen_new_items", "zorv_global_stats_open", "zorv_more_open"].map((k) => localStorage.getItem(k)),
    ).toEqual(["false", "[]", "false", "false"]);
  });

  it.each([
    ["not JSON", "zorv_sidebar_collapsed", "yes"],
    ["JSON of the wrong type", "zorv_sidebar_collapsed", '"true"'],
  ])("reads a stored collapse flag that is %s as expanded", (_name, key, value) => {
    frameBackend();
    localStorage.setItem(key, value);
    renderSidebar();
    expect(screen.getByText("Slay the Spire 2 Analytics")).toBeInTheDocument();
  });

  it("collapses to the icon rail, hides the character list and keeps the choice", () => {
    frameBackend();
    localStorage.setItem("zorv_global_stats_open", "true");
    renderSidebar();
    expect(screen.getByRole("link", { name: /Ironclad/ })).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Collapse sidebar" }));
    expect(screen.getByTestId("sidebar")).toHaveStyle({ width: "56px" });
    expect(screen.queryByRole("link", { name: /Ironclad/ })).toBeNull();
    expect(screen.getByRole("link", { name: "Settings" })).toHaveAttribute("title", "Settings");
    expect(localStorage.getItem("zorv_sidebar_collapsed")).toBe("true");
    expect(screen.getByRole("button", { name: "Expand sidebar" })).toBeInTheDocument();
  });

  it("toggles the character list with the chevron without following the link", () => {
    frameBackend();
    renderSidebar("/stats");
    const chevron = screen.getByRole("button", { name: "Global Statistics" });
    fireEvent.click(chevron);
    expect(screen.getAllByRole("link").map((a) => a.textContent)).toContain("Necrobinder");
    expect(activeLinks()).toEqual(["My Statistics"]);
    fireEvent.keyDown(chevron, { key: "Enter" });
    expect(screen.queryByRole("link", { name: /Necrobinder/ })).toBeNull();
    expect(localStorage.getItem("zorv_global_stats_open")).toBe("false");
  });

  it("shows Achievements as new until it is clicked once, for good", () => {
    frameBackend();
    const { unmount } = renderSidebar();
    fireEvent.click(screen.getByRole("button", { name: "More" }));
    const link = screen.getByRole("link", { name: /Achievements/ });
    expect(within(link).getByText("New")).toBeInTheDocument();
    fireEvent.click(link);
    fireEvent.click(screen.getByRole("link", { name: /Achievements/ }));
    expect(within(screen.getByRole("link", { name: /Achievements/ })).queryByText("New")).toBeNull();
    expect(localStorage.getItem("zorv_seen_new_items")).toBe('["/achievements"]');
    unmount();
    renderSidebar();
    expect(within(screen.getByRole("link", { name: /Achievements/ })).queryByText("New")).toBeNull();
  });

  it("treats a stored seen list that is not a list as empty", () => {
    frameBackend();
    localStorage.setItem("zorv_seen_new_items", '{"/achievements":true}');
    localStorage.setItem("zorv_more_open", "true");
    renderSidebar();
    expect(within(screen.getByRole("link", { name: /Achievements/ })).getByText("New")).toBeInTheDocument();
  });

  it.each([
    [{ status: "updateAvailable", dismissed: false }, true],
    [{ status: "updateAvailable", dismissed: true }, false],
    [{ status: "idle", dismissed: false }, false],
  ] as const)("puts the update dot on Settings for %j: %s", (updater, dot) => {
    frameBackend();
    renderSidebar("/", updater);
    const settings = screen.getByRole("link", { name: "Settings" });
    expect(settings.querySelector(".bg-amber-400") !== null).toBe(dot);
  });

  it.each([
    ["installed", "v0.72.3"],
    ["portable", "v0.72.3 - Portable"],
  ])("labels the version of an %s copy %j", async (environment, label) => {
    frameBackend({ get_app_environment: () => environment });
    renderSidebar();
    await waitFor(() => expect(screen.getByTestId("version-label")).toHaveTextContent(label));
  });

  it("leaves the version label empty when a question fails", async () => {
    const fake = frameBackend({
      "plugin:app|version": () => {
        throw "not allowed";
      },
    });
    renderSidebar();
    await waitFor(() => expect(callsOf(fake, "plugin:app|version")).toHaveLength(1));
    await act(async () => {});
    expect(screen.getByTestId("version-label")).toBeEmptyDOMElement();
  });

  it("switches the language from the menu, stores the bare code and closes the list", async () => {
    frameBackend();
    renderSidebar();
    fireEvent.click(screen.getByTestId("language-button"));
    const options = screen.getAllByRole("option");
    expect(options.map((o) => o.textContent)).toEqual([
      "ENEnglish", "FRFrançais", "DEDeutsch", "ESEspañol", "ITItaliano", "JA日本語", "KO한국어",
      "PLPolski", "PTPortuguês", "RUРусский", "THไทย", "TRTürkçe", "ZH简体中文",
    ]);
    await act(async () => fireEvent.click(within(options[2]!).getByRole("button")));
    expect(localStorage.getItem("zorv_language")).toBe("de");
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(screen.getByRole("link", { name: "Einstellungen" })).toBeInTheDocument();
    expect(screen.getByTestId("language-button")).toHaveTextContent("DE");
  });

  it("closes the language list on a press outside", () => {
    frameBackend();
    renderSidebar();
    fireEvent.click(screen.getByTestId("language-button"));
    expect(screen.getByRole("listbox")).toBeInTheDocument();
    fireEvent.mouseDown(document.body);
    expect(screen.queryByRole("listbox")).toBeNull();
  });

  describe("upload sync line", () => {
    it("shows the progress while the first batch runs, only the spinner when collapsed", () => {
      frameBackend();
      const { unmount } = renderWithSync({ status: "uploading", progress: { current: 2, total: 5 } });
      expect(screen.getByRole("status")).toHaveTextContent("Syncing 2/5");
      fireEvent.click(screen.getByRole("button", { name: "Collapse sidebar" }));
      expect(screen.getByRole("status")).toHaveTextContent("");
      expect(screen.getByRole("status")).toHaveAttribute("title", "Syncing 2/5");
      unmount();
      localStorage.clear();
      renderWithSync({ status: "uploading", progress: null });
      expect(screen.getByRole("status")).toHaveTextContent("");
    });

    it("shows a failed sync as a notice leading to the account page", () => {
      frameBackend();
      renderWithSync({ status: "error", progress: null });
      expect(screen.getByRole("alert")).toHaveTextContent("Sync failed");
      expect(screen.getByRole("alert")).toHaveAttribute("href", "/account");
    });

    it("while the upload records live only in this visit, leads to the account page, until they are stored", () => {
      frameBackend();
      const setItem = Storage.prototype.setItem;
      const refuse = vi.spyOn(Storage.prototype, "setItem").mockImplementation(function (this: Storage, key: string, value: string) {
        if (key === "zorv_uploaded_runs") throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
        setItem.call(this, key, value);
      });
      vi.spyOn(console, "error").mockImplementation(() => {});
      try {
        keepValue("zorv_uploaded_runs", "[1]");
        renderWithSync({ status: "done", progress: null });
        expect(screen.getByRole("alert")).toHaveTextContent("Account data not saved");
        expect(screen.getByRole("alert")).toHaveAttribute("href", "/account");
        refuse.mockRestore();
        act(() => keepValue("zorv_uploaded_runs", "[1,2]"));
        expect(screen.queryByRole("alert")).toBeNull();
      } finally {
        refuse.mockRestore();
        resetKeptValuesForTests();
      }
    });

    it.each([
      ["signed out", { status: "uploading", progress: { current: 1, total: 2 } }, false],
      ["done", { status: "done", progress: null }, true],
      ["idle", { status: "idle", progress: null }, true],
    ] as const)("shows nothing when %s", (_name, sync, signedIn) => {
      frameBackend();
      renderWithSync(sync, signedIn);
      expect(screen.queryByRole("status")).toBeNull();
      expect(screen.queryByRole("alert")).toBeNull();
    });
  });
});
