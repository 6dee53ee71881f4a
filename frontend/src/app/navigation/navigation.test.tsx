import { act, fireEvent, render, screen } from "@testing-library/react";
import { I18nextProvider } from "react-i18next";
import { MemoryRouter, useLocation, useNavigate } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { i18n } from "../../i18n";
import { breadcrumbs } from "./breadcrumbs";
import { formatRunDate } from "./formatRunDate";
import { HistorySync } from "./HistorySync";
import { NavigationBar } from "./NavigationBar";
import { navigationHistoryStore } from "./navigationHistoryStore";
import { runNavigationStore } from "./runNavigationStore";

const history = () => {
  const { stack, cursor } = navigationHistoryStore.getState();
  return { stack, cursor };
};

let navigateTo: (to: string) => void = () => {};
function Probe() {
  const location = useLocation();
  navigateTo = useNavigate() as (to: string) => void;
  return <output data-testid="location">{location.pathname + location.search}</output>;
}

function renderFrame(start: string) {
  return render(
    <I18nextProvider i18n={i18n}>
      <MemoryRouter initialEntries={[start]}>
        <HistorySync />
        <NavigationBar />
        <Probe />
        <input aria-label="search" />
        {/* A focused control that uses the arrow keys itself, as a slider thumb does. */}
        <span role="slider" aria-label="level" aria-valuenow={0} tabIndex={0} onKeyDown={(e) => e.preventDefault()} />
      </MemoryRouter>
    </I18nextProvider>,
  );
}

const go = (to: string) => act(() => navigateTo(to));
const key = (k: string) => act(() => fireEvent.keyDown(window, { key: k }));
const location = () => screen.getByTestId("location").textContent;

beforeEach(async () => {
  navigationHistoryStore.setState({ stack: ["/"], cursor: 0 });
  runNavigationStore.setState({ timestamps: [] });
  await i18n.changeLanguage("en");
});
afterEach(() => vi.useRealTimers());

describe("navigationHistoryStore", () => {
  it("drops the entries ahead of the cursor when a new location is visited", () => {
    const s = navigationHistoryStore.getState();
    ["/stats", "/settings"].forEach(s.push);
    s.goBack();
    s.goBack();
    s.push("/account");
    expect(history()).toEqual({ stack: ["/", "/account"], cursor: 1 });
    s.goForward();
    expect(history().cursor).toBe(1);
  });

  it("keeps the entries ahead when the location under the cursor is visited again", () => {
    const s = navigationHistoryStore.getState();
    ["/stats", "/settings"].forEach(s.push);
    s.goBack();
    s.push("/stats");
    expect(history()).toEqual({ stack: ["/", "/stats", "/settings"], cursor: 1 });
  });

  it("stays put at both ends and replaces in a new list", () => {
    const s = navigationHistoryStore.getState();
    s.goBack();
    expect(history().cursor).toBe(0);
    const before = history().stack;
    s.replace("/stats?tab=cards");
    expect(history().stack).toEqual(["/stats?tab=cards"]);
    expect(history().stack).not.toBe(before);
  });
});

describe("runNavigationStore", () => {
  it.each([
    ["300", null, 200],
    [200, 300, 100],
    ["100", 200, null],
    ["999", null, null],
    ["abc", null, null],
    // The run page refuses these, so they have no neighbours even when their number is a run's.
    ["3e2", null, null],
    ["0300", null, 200],
    ["200.0", null, null],
  ])("neighbours of %s are %s (newer) and %s (older)", (k, prev, next) => {
    runNavigationStore.getState().setTimestamps([300, 200, 100]);
    const s = runNavigationStore.getState();
    expect([s.getPrevTimestamp(k), s.getNextTimestamp(k)]).toEqual([prev, next]);
    expect([s.hasPrev(k), s.hasNext(k)]).toEqual([prev !== null, next !== null]);
  });
});

describe("HistorySync and NavigationBar", () => {
  it("starts the history at the reloaded location, with back disabled", () => {
    renderFrame("/global-stats?tab=cards");
    expect(history()).toEqual({ stack: ["/global-stats?tab=cards"], cursor: 0 });
    expect(screen.getByRole("button", { name: "Back" })).toBeDisabled();
    expect(screen.getByRole("list", { name: "breadcrumb" })).toHaveTextContent("Global Statistics›Cards");
  });

  it("pushes every location change and moves the router on back and forward without pushing again", () => {
    renderFrame("/");
    go("/stats");
    go("/settings");
    fireEvent.click(screen.getByRole("button", { name: "Back" }));
    expect(location()).toBe("/stats");
    expect(history()).toEqual({ stack: ["/", "/stats", "/settings"], cursor: 1 });
    fireEvent.click(screen.getByRole("button", { name: "Forward" }));
    expect(location()).toBe("/settings");
    expect(screen.getByRole("button", { name: "Forward" })).toBeDisabled();
  });

  it("stays in step when the router draws several steps at once, even ones that end where it already was", () => {
    renderFrame("/");
    go("/stats");
    go("/");
    act(() => {
      navigationHistoryStore.getState().goBack();
      navigationHistoryStore.getState().goBack();
    });
    expect(location()).toBe("/");
    expect(history()).toEqual({ stack: ["/", "/stats", "/"], cursor: 0 });
    go("/settings");
    expect(history()).toEqual({ stack: ["/", "/settings"], cursor: 1 });
    expect(screen.getByRole("list", { name: "breadcrumb" })).toHaveTextContent("Settings");

    // Back and forward in one go: the router passes through nothing and ends where it was.
    act(() => {
      navigationHistoryStore.getState().goBack();
      navigationHistoryStore.getState().goForward();
    });
    go("/account");
    expect(history()).toEqual({ stack: ["/", "/settings", "/account"], cursor: 2 });
  });

  it("steps with the arrow keys, but not while typing, and only once within 150 ms on the same path", () => {
    vi.useFakeTimers({ toFake: ["performance", "Date", "setTimeout"] });
    renderFrame("/stats?tab=relics");
    go("/stats?tab=cards");
    go("/stats?tab=ancients");
    screen.getByRole("textbox", { name: "search" }).focus();
    key("ArrowLeft");
    expect(location()).toBe("/stats?tab=ancients");
    screen.getByRole("textbox", { name: "search" }).blur();

    key("ArrowLeft");
    vi.advanceTimersByTime(50);
    key("ArrowLeft");
    expect(location()).toBe("/stats?tab=cards");
    vi.advanceTimersByTime(150);
    key("ArrowLeft");
    expect(location()).toBe("/stats?tab=relics");
    // Right away the pause still holds; after it one step forward is taken.
    key("ArrowRight");
    expect(location()).toBe("/stats?tab=relics");
    vi.advanceTimersByTime(150);
    key("ArrowRight");
    expect(location()).toBe("/stats?tab=cards");
  });

  it("leaves an arrow key to the focused control that used it", () => {
    renderFrame("/");
    go("/stats");
    const slider = screen.getByRole("slider", { name: "level" });
    slider.focus();
    act(() => fireEvent.keyDown(slider, { key: "ArrowLeft" }));
    expect(location()).toBe("/stats");
    expect(document.activeElement).toBe(slider);
  });

  it("steps between runs on a run's page with the buttons and the up and down keys", () => {
    runNavigationStore.getState().setTimestamps([300, 200, 100]);
    renderFrame("/run/300");
    expect(screen.getByRole("button", { name: "Previous run" })).toBeDisabled();
    const up = new KeyboardEvent("keydown", { key: "ArrowUp", cancelable: true });
    act(() => void window.dispatchEvent(up));
    expect(up.defaultPrevented).toBe(false);
    key("ArrowDown");
    expect(location()).toBe("/run/200");
    fireEvent.click(screen.getByRole("button", { name: "Next run" }));
    expect(location()).toBe("/run/100");
    expect(screen.getByRole("button", { name: "Next run" })).toBeDisabled();
    fireEvent.click(screen.getByRole("button", { name: "Previous run" }));
    expect(location()).toBe("/run/200");
  });

  it("dates the crumb of a run's page only when the key names a run of the cache", () => {
    const held = 1772733384;
    runNavigationStore.getState().setTimestamps([held]);
    const crumb = () => screen.getByRole("list", { name: "breadcrumb" }).textContent;
    // Each would read as a date ("Jan 1, 1970", "Sep 13, 275760", a second after the run).
    for (const path of ["/run/0", "/run/5", "/run/8640000000000", `/run/${held + 1}`]) {
      const { unmount } = renderFrame(path);
      expect(crumb()).toBe("History");
      unmount();
    }
    renderFrame(`/run/${held}`);
    expect(crumb()).toBe(`History›${formatRunDate(held, "en")}`);
    // Keys that come after the page opened date it then; a run removed loses its date.
    act(() => runNavigationStore.getState().setTimestamps([]));
    expect(crumb()).toBe("History");
    act(() => runNavigationStore.getState().setTimestamps([held]));
    expect(crumb()).toBe(`History›${formatRunDate(held, "en")}`);
  });

  it("shows no run buttons outside a run's page", () => {
    renderFrame("/stats");
    expect(screen.queryByRole("button", { name: "Next run" })).toBeNull();
  });
});

describe("breadcrumbs", () => {
  const t = (k: string, o?: { defaultValue?: string }) => i18n.t(k, o);
  const crumbs = (path: string, language = "en") => {
    const url = new URL(path, "http://x");
    return breadcrumbs({ pathname: url.pathname, tab: url.searchParams.get("tab"), language, t });
  };

  it.each([
    ["/stats?tab=runs", ["My Statistics", "Run"]],
    ["/stats?tab=overview", ["My Statistics"]],
    ["/stats", ["My Statistics"]],
    ["/stats?tab=weird", ["My Statistics", "weird"]],
    ["/global-stats?tab=relics", ["Global Statistics", "Relics & Potions"]],
    ["/global-stats/necrobinder", ["Global Statistics", "Necrobinder"]],
    ["/achievements", ["Achievements"]],
    ["/account", ["Account"]],
    ["/settings", ["Settings"]],
    ["/privacy", ["Privacy Policy"]],
    ["/", ["History"]],
    ["/elsewhere", ["History"]],
  ])("%s reads %j", (path, expected) => {
    expect(crumbs(path)).toEqual(expected);
  });

  it("names a run by its date and translates the privacy crumb", async () => {
    const [first, date] = breadcrumbs({ pathname: "/run/1700000000", tab: null, language: "en", t, runKnown: true });
    expect(first).toBe("History");
    expect(date).toBe(formatRunDate(1700000000, "en"));
    await i18n.changeLanguage("ja");
    expect(crumbs("/privacy")).toEqual(["プライバシーポリシー"]);
    expect(crumbs("/")).toEqual(["履歴"]);
  });

  it.each(["/run/abc", "/run/1e3", "/run/-5", "/run/1700000000.5", "/run/99999999999999999999", "/run/%E0%A4"])(
    "an address the run page refuses, %s, gets the run history crumb and no date",
    (path) => {
      expect(crumbs(path)).toEqual(["History"]);
    },
  );

  it("prefers the localized character name", () => {
    expect(
      breadcrumbs({ pathname: "/global-stats/silent", tab: null, language: "fr", t, gameNames: { "CHARACTER.SILENT": "La Silencieuse" } }),
    ).toEqual(["Global Statistics", "La Silencieuse"]);
    // The run header's short name wins, so the crumb and the header agree.
    const names = { "CHARACTER.SILENT": "La Silencieuse", "CHARACTER_SHORT.SILENT": "Silencieuse" };
    expect(breadcrumbs({ pathname: "/global-stats/silent", tab: null, language: "fr", t, gameNames: names })[1]).toBe("Silencieuse");
  });
});

describe("formatRunDate", () => {
  it.each([
    ["en", 1700000000, /Nov.*14.*2023/],
    ["de", "1700000000", /14\..*Nov.*2023/],
  ])("in %s formats %s", (language, k, pattern) => {
    const text = formatRunDate(k, language);
    expect(text).toMatch(pattern);
    expect(text).toMatch(/\d\d:\d\d/);
  });

  it("returns a malformed key unchanged", () => {
    expect(formatRunDate("abc", "en")).toBe("abc");
  });
});
