import { fireEvent, render, renderHook, screen } from "@testing-library/react";
import type { ReactNode } from "react";
import { I18nextProvider } from "react-i18next";
import { MemoryRouter } from "react-router";
import { afterEach, describe, expect, it, vi } from "vitest";
import { AppStateContext } from "../app/AppStateContext";
import { BetaBadge } from "../gameData";
import { AchievementCard } from "../features/achievements/AchievementCard";
import { RunSummaryHeader } from "../features/runDetail/header/RunSummaryHeader";
import { detail } from "../features/runDetail/testFixtures";
import { RunFilterControls } from "../features/runs/RunFilterControls";
import { defaultFilterState } from "../features/runs/filters";
import { DataSourceSection } from "../features/settings/DataSourceSection";
import { UpdateControls } from "../features/settings/UpdateControls";
import { DrillDownDrawer } from "../features/stats/drillDown/DrillDownDrawer";
import { DrillDownRunList } from "../features/stats/drillDown/DrillDownRunList";
import { useDamageTakenLabels } from "../features/stats/views/runCharts/useRunChartLabels";
import { UpdateBanner } from "../features/updater/UpdateBanner";
import { fakeUpdater } from "../features/updater/updaterFixture";
import { i18n, SUPPORTED_LANGUAGES } from "./index";

vi.mock("../gameData/data/betaData", () => ({
  BETA_DATA: { cards: { "CARD.GLIMMER": { cost: 1, rarity: "uncommon", type: "skill", color: "regent" } }, relics: {} },
}));

const inLanguage = async (code: string, ui: ReactNode) => {
  await i18n.changeLanguage(code);
  return render(
    <I18nextProvider i18n={i18n}>
      <MemoryRouter>{ui}</MemoryRouter>
    </I18nextProvider>,
  );
};

afterEach(async () => {
  await i18n.changeLanguage("en");
});

describe("times follow the interface language, not the browser's", () => {
  // A local time, so the expectation holds in any time zone.
  const checkedAt = new Date(2026, 0, 5, 22, 47, 17);

  it.each([
    ["en", /^Last checked at 10:47:17\sPM$/],
    ["de", /^Zuletzt geprüft um 22:47:17$/],
    ["fr", /^Dernière vérification à 22:47:17$/],
    ["ja", /22:47:17/],
  ])("%s: the last update check", async (code, time) => {
    await inLanguage(code, <UpdateControls updater={fakeUpdater({ status: "upToDate", lastCheckedAt: checkedAt })} />);
    expect(screen.getByTestId("settings-last-checked").textContent).toMatch(time);
  });
});

describe("labels that were English in every language", () => {
  // The slider measures its track.
  globalThis.ResizeObserver ??= class {
    observe() {}
    unobserve() {}
    disconnect() {}
  };

  it.each([
    ["de", ["Niedrigster Aufstieg", "Höchster Aufstieg"]],
    ["ru", ["Минимальное восхождение", "Максимальное восхождение"]],
    ["en", ["Lowest ascension", "Highest ascension"]],
  ])("%s: the ascension slider's thumbs", async (code, names) => {
    const noop = () => {};
    await inLanguage(
      code,
      <RunFilterControls
        choices={{ characters: [], ascensions: [0, 5, 10], build_versions: [] }}
        filters={{ filter: defaultFilterState(), setCharacters: noop, setResults: noop, setGameMode: noop, setAscension: noop, setBuildVersion: noop }}
        players={{ label: "", value: null, onChange: noop }}
      />,
    );
    expect(screen.getAllByRole("slider").map((thumb) => thumb.getAttribute("aria-label"))).toEqual(names);
  });

  it("the update banner's close button", async () => {
    await i18n.changeLanguage("de");
    render(
      <I18nextProvider i18n={i18n}>
        <AppStateContext.Provider
          value={{ config: { steam_id: "1", profile: "p" }, setConfig: () => {}, updater: fakeUpdater({ status: "updateAvailable", availableVersion: "0.73.0" }), runsVersion: 0 }}
        >
          <UpdateBanner />
        </AppStateContext.Provider>
      </I18nextProvider>,
    );
    expect(screen.getByRole("button", { name: "Ausblenden" })).toBeInTheDocument();
  });

  it("the seed's copied mark", async () => {
    Object.defineProperty(navigator, "clipboard", { configurable: true, value: { writeText: vi.fn(async () => {}) } });
    const run = detail(1).summary;
    await inLanguage("fr", <RunSummaryHeader run={{ ...run, seed: "ABC123" }} badges={[]} />);
    fireEvent.click(screen.getByRole("button", { name: /ABC123/ }));
    expect(await screen.findByRole("img", { name: "Graine copiée" })).toBeInTheDocument();
  });

  it.each([
    ["de", "Beta"],
    ["fr", "Bêta"],
    ["ru", "Бета"],
    ["ja", "ベータ"],
  ])("%s: the beta badge", async (code, text) => {
    await inLanguage(code, <BetaBadge entityType="cards" entityId="CARD.GLIMMER" />);
    expect(screen.getByText(text)).toBeInTheDocument();
  });

  it.each(SUPPORTED_LANGUAGES.filter((code) => code !== "en"))("%s explains WAR in its own words and keeps the column's name", (code) => {
    const text = i18n.getFixedT(code)("stats_ancients.explain_war");
    expect(text).not.toMatch(/Win-rate|Above|Replacement/);
    expect(text.startsWith("WAR")).toBe(true);
    expect(i18n.getFixedT(code)("stats_ancients.col_war")).toBe("WAR");
  });
});

describe("counts are written by the number formatter and still pick their plural form", () => {
  const NNBSP = "\u202f";

  it.each([
    ["de", "1.000 .run-Dateien gefunden"],
    ["fr", `1${NNBSP}000 fichiers .run détectés`],
    ["en", "1,000 .run files detected"],
  ])("%s: the run files found", async (code, text) => {
    await inLanguage(
      code,
      <DataSourceSection config={{ steam_id: "1", profile: "p" }} info={{ path: "/runs", file_count: 1000 }} error={null} saved={false} onBrowse={() => {}} onReset={() => {}} />,
    );
    expect(screen.getByTestId("settings-file-count").textContent).toBe(text);
  });

  it.each([
    ["de", "1.000 Runs"],
    ["fr", `1${NNBSP}000 parties`],
  ])("%s: the runs of a drill-down", async (code, text) => {
    await inLanguage(code, <DrillDownDrawer title="x" runs={Array.from({ length: 1000 }, (_, i) => i)} onClose={() => {}} />);
    expect(screen.getByTestId("drill-down-count").textContent).toBe(text);
  });

  it.each([
    ["de", 1000, "1.000 Spieler"],
    ["fr", 1000, `1${NNBSP}000 joueurs`],
    ["pl", 3, "3 gracze"],
    ["pl", 1000, "1000 graczy"],
  ])("%s: %d holders of a title", async (code, holders, text) => {
    await inLanguage(
      code,
      <AchievementCard titleId="legend" tier="rare" earned={false} globalStats={{ total_players: 5000, holders: { legend: holders } }} globalLoading={false} />,
    );
    expect(screen.getByTestId("achievement-community").textContent).toContain(text);
  });
});

describe("short forms on the statistics drill-down", () => {
  it.each([
    ["en", "A9"],
    ["de", "Aufst. 9"],
    ["zh", "进阶 9"],
  ])("%s: a run's ascension", async (code, text) => {
    const run = { ...detail(1).summary, ascension: 9, killed_by: "" };
    await inLanguage(code, <DrillDownRunList runs={[run]} />);
    expect(screen.getByTestId("drill-down-run")).toHaveTextContent(text);
  });
});

describe("the average damage of a fight", () => {
  it.each([
    ["ru", 1, "1 урон в среднем"],
    ["ru", 21, "21 урон в среднем"],
    ["ru", 3, "3 урона в среднем"],
    ["ru", 5, "5 урона в среднем"],
    // A fraction takes the genitive singular.
    ["ru", 1.5, "1,5 урона в среднем"],
    ["pl", 1, "średnio 1 obrażenie"],
    ["pl", 3, "średnio 3 obrażenia"],
    ["pl", 12.04, "średnio 12 obrażeń"],
    ["pl", 2.5, "średnio 2,5 obrażenia"],
    ["fr", 1.5, "1,5 dégât en moyenne"],
    ["en", 1234.56, "1,234.6 avg damage"],
  ])("%s: %d reads %j", async (code, value, text) => {
    await i18n.changeLanguage(code);
    const { result } = renderHook(() => useDamageTakenLabels(), { wrapper: ({ children }) => <I18nextProvider i18n={i18n}>{children}</I18nextProvider> });
    expect(result.current.avgDamage(value)).toBe(text);
  });
});
