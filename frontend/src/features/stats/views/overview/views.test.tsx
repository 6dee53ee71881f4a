import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { Trophy } from "lucide-react";
import { afterEach, describe, expect, it } from "vitest";
import { createNumberFormatter, i18n } from "../../../../i18n";
import type { CharacterAscensionStatRow, CharacterStatRow } from "../../types";
import { KpiCard } from "./KpiCard";
import { ResultsOverTimeView } from "./ResultsOverTimeView";
import WinrateByAscensionChart, { ASCENSION_MODE_STORAGE_KEY } from "./WinrateByAscensionChart";
import { WinrateByCharacterChart } from "./WinrateByCharacterChart";
import { WinrateByVersionChart } from "./WinrateByVersionChart";
import { CharacterRateRows } from "./characterLines";
import type { ResultsOverTimeLabels, WinrateByVersionLabels } from "./labels";
import { useCommunityCharacterLabels } from "../../../community/page/useCommunityLabels";
import { useWinrateByCharacterLabels, useWinrateByVersionLabels } from "./useOverviewLabels";

afterEach(async () => {
  localStorage.clear();
  await act(() => i18n.changeLanguage("en"));
});

describe("KpiCard", () => {
  it("shows placeholders instead of the figures while loading", () => {
    render(<KpiCard icon={Trophy} label="Total runs" value="12" sub="7W / 4L / 1A" communityValue="9" loading />);
    expect(screen.getByText("Total runs")).toBeInTheDocument();
    expect(screen.getByTestId("kpi-loading")).toBeInTheDocument();
    expect(screen.queryByText("12")).toBeNull();
    expect(screen.queryByText("9")).toBeNull();
    expect(screen.queryByText("7W / 4L / 1A")).toBeNull();
  });

  it("shows the value, the community figure and the sub-line once loaded", () => {
    render(<KpiCard icon={<span data-testid="own-icon" />} label="Winrate" value="29.2%" communityValue="31.0%" sub="7 wins" />);
    expect(screen.getByTestId("own-icon")).toBeInTheDocument();
    expect(screen.getByText("29.2%")).toBeInTheDocument();
    expect(screen.getByText("31.0%")).toBeInTheDocument();
    expect(screen.getByText("7 wins")).toBeInTheDocument();
  });

  it("holds a small placeholder for a community figure still loading, and none when it is not asked for", () => {
    const { container, rerender } = render(<KpiCard icon={Trophy} label="Winrate" value="29.2%" communityLoading />);
    expect(container.querySelectorAll(".animate-pulse")).toHaveLength(1);
    rerender(<KpiCard icon={Trophy} label="Winrate" value="29.2%" />);
    expect(container.querySelectorAll(".animate-pulse")).toHaveLength(0);
  });
});

const characterLabels = { title: "Winrate by character", winRate: "Win rate:", community: "Community:" };
const characterRows: CharacterStatRow[] = [
  { character: "CHARACTER.IRONCLAD", total: 10, wins: 5, losses: 5, abandons: 0, winrate: 50 },
  { character: "CHARACTER.SILENT", total: 4, wins: 1, losses: 3, abandons: 0, winrate: 25 },
];

describe("WinrateByCharacterChart", () => {
  it.each([
    ["no community rows", null],
    ["community rows without runs", [{ character: "CHARACTER.IRONCLAD", wins: 0, total_runs: 0 }]],
    ["community rows of unknown characters only", [{ character: "CHARACTER.MODDED", wins: 5, total_runs: 10 }]],
  ])("has no community legend with %s", (_case, community) => {
    render(<WinrateByCharacterChart data={characterRows} communityWinrates={community} gameNames={{}} labels={characterLabels} communityLabel="Community" />);
    expect(screen.getByText("Winrate by character")).toBeInTheDocument();
    expect(screen.queryByRole("button")).toBeNull();
  });

  // The average stands in the language's brackets: "（29.2%）" in Japanese.
  it.each([
    ["de", /^Community \(29,2\s%\)$/],
    ["ja", /^Community（29\.2%）$/],
  ])("%s: names the community average in the interface language and hides its line on click", async (code, name) => {
    await act(() => i18n.changeLanguage(code));
    // The page hands over the service's rows untyped.
    const serviceRows: readonly Record<string, unknown>[] = [{ character: "CHARACTER.IRONCLAD", wins: 292, total_runs: 1000 }];
    render(
      <WinrateByCharacterChart
        data={characterRows}
        communityWinrates={serviceRows}
        gameNames={{}}
        labels={characterLabels}
        communityLabel="Community"
      />,
    );
    const legend = screen.getByRole("button", { name });
    expect(legend).toHaveAttribute("aria-pressed", "true");
    fireEvent.click(legend);
    expect(legend).toHaveAttribute("aria-pressed", "false");
  });
});

const ascensionRows: CharacterAscensionStatRow[] = [
  { character: "CHARACTER.IRONCLAD", ascension: 0, total: 4, wins: 2, winrate: 50 },
  { character: "CHARACTER.IRONCLAD", ascension: 2, total: 2, wins: 0, winrate: 0 },
  { character: "CHARACTER.SILENT", ascension: 0, total: 3, wins: 2, winrate: 66.7 },
];

describe("WinrateByAscensionChart", () => {
  const renderChart = (communityWinrates: { ascension: number; wins: number; total_runs: number }[] | null = null) =>
    render(
      <WinrateByAscensionChart
        byAscension={[
          { ascension: 0, total: 7, wins: 4, winrate: 57 },
          { ascension: 2, total: 2, wins: 0, winrate: 0 },
        ]}
        byCharacterAscension={ascensionRows}
        communityWinrates={communityWinrates}
      />,
    );

  it("starts merged with a legend item per character, and remembers the split mode", () => {
    const { unmount } = renderChart();
    expect(screen.getByRole("button", { name: "Merged" })).toHaveAttribute("aria-pressed", "true");
    const legend = screen.getByTestId("ascension-legend");
    expect(within(legend).getAllByRole("button").map((b) => b.textContent)).toEqual(["Ironclad", "Silent"]);

    fireEvent.click(screen.getByRole("button", { name: "Split" }));
    expect(JSON.parse(localStorage.getItem(ASCENSION_MODE_STORAGE_KEY)!)).toBe("split");
    unmount();

    renderChart();
    expect(screen.getByRole("button", { name: "Split" })).toHaveAttribute("aria-pressed", "true");
    expect(screen.queryByTestId("ascension-legend")).toBeNull();
  });

  it("falls back to merged for a stored mode it does not know", () => {
    localStorage.setItem(ASCENSION_MODE_STORAGE_KEY, JSON.stringify("stacked"));
    renderChart();
    expect(screen.getByRole("button", { name: "Merged" })).toHaveAttribute("aria-pressed", "true");
  });

  it("draws one sparkline per character, best top level first, with its points and level labels", () => {
    localStorage.setItem(ASCENSION_MODE_STORAGE_KEY, JSON.stringify("split"));
    const { container } = renderChart([
      { ascension: 0, wins: 1, total_runs: 2 },
      { ascension: 1, wins: 1, total_runs: 4 },
    ]);
    const rows = container.querySelectorAll("[data-character]");
    // Silent tops out at A0 with 66.7 %, Ironclad at A2 with 0 %.
    expect([...rows].map((r) => r.getAttribute("data-character"))).toEqual(["CHARACTER.SILENT", "CHARACTER.IRONCLAD"]);
    const ironclad = rows[1]!;
    expect([...ironclad.querySelectorAll("circle[data-level]")].map((c) => c.getAttribute("fill"))).toEqual(["#34d399", "#f87171"]);
    expect(ironclad.textContent).toBe("A0A1A2");
    expect(ironclad.querySelectorAll("[data-community]")).toHaveLength(1);
    // Silent's span holds one community level only: no path.
    expect(rows[0]!.querySelectorAll("[data-community]")).toHaveLength(0);
    expect(ironclad.querySelector("g[aria-label]")).toHaveAttribute("aria-label", "Ascension 0: 50.0% (4 runs)");
  });

  it("shows the card's placeholder and no mode buttons while loading", () => {
    render(<WinrateByAscensionChart byAscension={[]} byCharacterAscension={[]} loading />);
    expect(screen.getByText("Winrate by ascension")).toBeInTheDocument();
    expect(screen.queryByRole("button")).toBeNull();
  });
});

const resultsLabels: ResultsOverTimeLabels = {
  title: "Results over time",
  day: "Day",
  week: "Week",
  month: "Month",
  cumulative: "Cumulative",
  wins: "Wins:",
  losses: "Losses:",
  abandons: "Abandons:",
  total: "Total:",
  community: "Community",
};

describe("ResultsOverTimeView", () => {
  it("starts at days, not cumulative, and switches granularity and cumulation independently", () => {
    render(<ResultsOverTimeView byDay={[]} byWeek={[]} byMonth={[]} labels={resultsLabels} />);
    const pressed = () => screen.getAllByRole("button").filter((b) => b.getAttribute("aria-pressed") === "true").map((b) => b.textContent);
    expect(pressed()).toEqual(["Day"]);
    fireEvent.click(screen.getByRole("button", { name: "Month" }));
    fireEvent.click(screen.getByRole("button", { name: "Cumulative" }));
    expect(pressed()).toEqual(["Month", "Cumulative"]);
  });
});

const versionLabels: WinrateByVersionLabels = {
  title: "Win rate by game version",
  average: (avg) => `Avg: ${avg}`,
  runsLegend: "Runs",
  runs: (count) => `${count} runs`,
  current: "current",
  beta: "beta",
};

describe("WinrateByVersionChart", () => {
  it("offers a legend item per character and a runs item that is not clickable, only with several characters", () => {
    const { rerender } = render(
      <WinrateByVersionChart
        data={[
          { character: "CHARACTER.SILENT", version: "v0.99.0", winrate: 50, total: 300 },
          { character: "CHARACTER.IRONCLAD", version: "v0.99.0", winrate: 40, runs: 100 },
        ]}
        gameNames={{ "CHARACTER_SHORT.SILENT": "Silent" }}
        labels={versionLabels}
      />,
    );
    expect(screen.getByText("Avg: 47.5%")).toBeInTheDocument();
    const legend = screen.getByTestId("version-legend");
    expect(within(legend).getAllByRole("button").map((b) => b.textContent)).toEqual(["Ironclad", "Silent"]);
    expect(within(legend).getByText("Runs").closest("button")).toBeNull();
    const silent = within(legend).getByRole("button", { name: "Silent" });
    fireEvent.click(silent);
    expect(silent).toHaveAttribute("aria-pressed", "false");
    expect(within(legend).getByRole("button", { name: "Ironclad" })).toHaveAttribute("aria-pressed", "true");
    fireEvent.click(silent);
    expect(silent).toHaveAttribute("aria-pressed", "true");

    rerender(
      <WinrateByVersionChart
        data={[{ character: "CHARACTER.SILENT", version: "v0.99.0", winrate: 50, total: 300 }]}
        gameNames={{}}
        lineColor="#38a169"
        labels={versionLabels}
      />,
    );
    expect(screen.queryByTestId("version-legend")).toBeNull();
  });
});

describe("while the summary is coming", () => {
  it.each([
    ["Winrate by character", () => <WinrateByCharacterChart data={characterRows} gameNames={{}} labels={characterLabels} communityLabel="Community" loading />],
    ["Results over time", () => <ResultsOverTimeView byDay={[]} byWeek={[]} byMonth={[]} labels={resultsLabels} loading />],
    [
      "Win rate by game version",
      () => <WinrateByVersionChart data={[{ character: "CHARACTER.SILENT", version: "v0.99.0", winrate: 50, total: 3 }]} gameNames={{}} labels={versionLabels} loading />,
    ],
  ])("%s keeps its title over a placeholder, with no figures and no controls", (title, chart) => {
    const { container } = render(chart());
    expect(screen.getByText(title)).toBeInTheDocument();
    expect(container.querySelector(".animate-pulse")).not.toBeNull();
    expect(container.querySelector("svg.recharts-surface")).toBeNull();
    expect(screen.queryByRole("button")).toBeNull();
    expect(container.textContent).not.toMatch(/\d/);
  });
});

describe("the win-rate tooltips in the interface language", () => {
  const shown = (el: Element) => el.textContent!.replace(/\s+/g, " ");
  function VersionChart() {
    const labels = useWinrateByVersionLabels();
    return <WinrateByVersionChart data={[{ character: "CHARACTER.SILENT", version: "v0.99.0", winrate: 47.5, total: 3 }]} gameNames={{}} labels={labels} />;
  }

  function CharacterRateLines({ rate }: { rate: string }) {
    const row = { character: "CHARACTER.SILENT", wins: 1, losses: 0, abandons: 0, total: 1, winrate: 100, runs: 1 };
    const personal = useWinrateByCharacterLabels();
    const community = useCommunityCharacterLabels();
    return [personal, community].map((labels, i) => <div key={i}>{labels.tooltipWinrate!(row, rate)}</div>);
  }

  // Colons, brackets and the percent sign come from the language's texts and formatter, not the code.
  it.each([
    ["ja", ["Ironclad：", "45.0%（2ラン）"], "アセンション0：50.0%（4ラン）", "平均：47.5%", ["勝率：36.4%", "コミュニティ：36.4%"]],
    ["zh", ["Ironclad：", "45.0%（2 局）"], "进阶 0：50.0%（4 局）", "平均：47.5%", ["胜率：36.4%", "社区：36.4%"]],
    ["fr", ["Ironclad :", "45,0 % (2 parties)"], "Ascension 0 : 50,0 % (4 parties)", "Moy. : 47,5 %", ["Taux de victoire : 36,4 %", "Communauté : 36,4 %"]],
    ["ru", ["Ironclad:", "45,0 % (2 забега)"], "Восхождение 0: 50,0 % (4 забега)", "Среднее: 47,5 %", ["Процент побед: 36,4 %", "Сообщество: 36,4 %"]],
  ])("%s: a character's line, a sparkline point, the version average and the character chart's rate", async (code, row, point, average, rates) => {
    await act(() => i18n.changeLanguage(code));
    const runs = (count: number) => i18n.t("overview.tooltip_runs", { count });
    const line = { key: "CHARACTER.IRONCLAD", name: "Ironclad", color: "#f00" };
    const { container, unmount } = render(
      <CharacterRateRows lines={[line]} point={{ rates: { [line.key]: 45 }, runs: { [line.key]: 2 } }} runs={runs} fmt={createNumberFormatter(code)} />,
    );
    expect([...container.firstElementChild!.children].map(shown)).toEqual(row);
    unmount();

    localStorage.setItem(ASCENSION_MODE_STORAGE_KEY, JSON.stringify("split"));
    const chart = render(<WinrateByAscensionChart byAscension={[]} byCharacterAscension={ascensionRows} />);
    const ironclad = chart.container.querySelector("[data-character='CHARACTER.IRONCLAD']")!;
    expect(ironclad.querySelector("g[aria-label]")!.getAttribute("aria-label")!.replace(/\s+/g, " ")).toBe(point);
    chart.unmount();

    const version = render(<VersionChart />);
    expect(shown(screen.getByText(/47[.,]5/))).toBe(average);
    version.unmount();

    const lines = render(<CharacterRateLines rate={createNumberFormatter(code).percent(36.4)} />);
    expect([...lines.container.children].map(shown)).toEqual(rates);
  });
});
