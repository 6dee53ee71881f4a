import { act, fireEvent, render, renderHook, screen, within } from "@testing-library/react";
import type { ReactElement } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { i18n, SUPPORTED_LANGUAGES } from "../../../../i18n";
import { setInputModality } from "../../../../ui";
import type { KilledByRow } from "../../types";
import CommunityCausesOfDeath from "../../../community/views/CommunityCausesOfDeath";
import CausesOfDeathChart from "./CausesOfDeathChart";
import { OTHERS_ID, polar, ringGeometry, sliceAngles } from "./causesOfDeath";
import { TooltipLine } from "./chartParts";
import DamageTakenChart from "./DamageTakenChart";
import DeathHpDistributionChart from "./DeathHpDistributionChart";
import DeathsByActChart from "./DeathsByActChart";
import DeckSizeDistributionChart from "./DeckSizeDistributionChart";
import GoldByActChart from "./GoldByActChart";
import HpByActChart from "./HpByActChart";
import RunDurationChart from "./RunDurationChart";
import * as labelHooks from "./useRunChartLabels";
import { stubSizedResizeObserver } from "../../../../test/sizedResizeObserver";

const NO_DATA = "No data match the current filters";

afterEach(async () => {
  vi.unstubAllGlobals();
  setInputModality("mouse");
  await i18n.changeLanguage("en");
});

describe("every run chart", () => {
  const charts: [string, (loading: boolean) => ReactElement][] = [
    ["Causes of death", (loading) => <CausesOfDeathChart data={[]} loading={loading} />],
    ["Damage taken by encounter", (loading) => <DamageTakenChart data={[]} loading={loading} />],
    ["Deaths by act", (loading) => <DeathsByActChart data={[]} loading={loading} />],
    ["HP distribution at death", (loading) => <DeathHpDistributionChart data={[]} loading={loading} />],
    ["Average HP by act (wins vs losses)", (loading) => <HpByActChart data={[]} loading={loading} />],
    ["Gold economy by act", (loading) => <GoldByActChart data={[]} loading={loading} />],
    ["Run duration distribution", (loading) => <RunDurationChart data={[]} loading={loading} />],
    ["Deck size distribution", (loading) => <DeckSizeDistributionChart data={[]} loading={loading} />],
  ];

  it.each(charts)("%s shows a placeholder while loading and says so when there is nothing to draw", (title, chart) => {
    const { container, rerender } = render(chart(true));
    expect(screen.getByRole("heading", { name: title })).toBeInTheDocument();
    expect(container.querySelector(".animate-pulse")).not.toBeNull();
    expect(screen.queryByText(NO_DATA)).toBeNull();
    expect(screen.queryByRole("button")).toBeNull();

    rerender(chart(false));
    expect(screen.getByText(NO_DATA)).toBeInTheDocument();
    expect(container.querySelector(".animate-pulse")).toBeNull();
  });
});

describe("label texts", () => {
  const hooks = Object.values(labelHooks);

  it.each(SUPPORTED_LANGUAGES)("are all translated in %s, counted ones included", async (language) => {
    await act(() => i18n.changeLanguage(language));
    const texts: string[] = [];
    for (const hook of hooks) {
      const { result } = renderHook(() => hook());
      for (const value of Object.values(result.current)) {
        if (typeof value === "string") texts.push(value);
        else if (Array.isArray(value)) texts.push(...value);
        else if (typeof value === "function") texts.push(String(value.length > 1 ? value(2, "x") : value(2)));
        else texts.push(...Object.values(value as Record<string, string>));
      }
    }
    for (const text of texts) {
      expect(text).not.toMatch(/stats_run\.|monster\.|\{\{/);
      expect(text.trim()).not.toBe("");
    }
  });

  it("fill counts and percentages in the interface language's plural and number forms", async () => {
    const { result, rerender } = renderHook(() => labelHooks.useCausesOfDeathLabels());
    expect(result.current.deaths(1, "50.0%")).toBe("1 death (50.0%)");
    expect(result.current.deaths(1234, "50.0%")).toBe("1,234 deaths (50.0%)");
    await act(() => i18n.changeLanguage("ru"));
    rerender();
    expect(result.current.deaths(3, "5,0 %")).toBe("3 смерти (5,0 %)");
    expect(result.current.deaths(5, "5,0 %")).toBe("5 смертей (5,0 %)");
    await act(() => i18n.changeLanguage("de"));
    rerender();
    expect(result.current.deaths(1234, "5,0 %")).toBe("1.234 Tode (5,0 %)");
  });

  it("include the legend of the run detail page's charts", () => {
    for (const language of SUPPORTED_LANGUAGES) {
      for (const kind of ["elite", "shop", "event", "rest"]) {
        expect(i18n.getResource(language, "ui", `stats_run.label_${kind}`), `${language} ${kind}`).toEqual(expect.any(String));
      }
    }
  });
});

// A tooltip line's colon and the space after it are the language's: none after "：".
it.each([
  ["en", "Boss: 3"],
  ["ja", "ボス：3"],
  ["fr", "Boss\u00a0: 3"],
])("%s: a tooltip line reads its label, colon and figure as the language writes them", async (code, line) => {
  await act(() => i18n.changeLanguage(code));
  const { container } = render(<TooltipLine label={i18n.t("stats_run.type_boss")}>3</TooltipLine>);
  expect(container.textContent).toBe(line);
});

describe("causes of death", () => {
  const rows: KilledByRow[] = Array.from({ length: 12 }, (_, i) => ({
    name: `ENCOUNTER.FOE_${i}`,
    count: 30 - i,
    encounter_type: i === 0 ? "boss" : "combat",
    character: "CHARACTER.IRONCLAD",
    last_act: i < 6 ? "ACT.ACT_1" : "ACT.ACT_2",
  }));

  /** Gives the ring a size, as a laid-out page would. */
  beforeEach(() => stubSizedResizeObserver(560, 440));

  const slice = (container: HTMLElement, id: string) => container.querySelector(`[data-slice="${id}"]`)!;

  it("draws its slices where the label and band layout expects them", () => {
    const { container } = render(<CausesOfDeathChart data={rows} />);
    const paths = [...container.querySelectorAll("[data-slice] > path.recharts-sector")];
    expect(paths).toHaveLength(11);
    const g = ringGeometry(560, 440, 0);
    const angles = sliceAngles([...rows.slice(0, 10).map((r) => r.count), rows[10]!.count + rows[11]!.count]);
    paths.forEach((path, i) => {
      const [x, y] = /M\s*([\d.]+),([\d.]+)/.exec(path.getAttribute("d")!)!.slice(1).map(Number);
      const start = polar(g.cx, g.cy, 115, angles[i]!.startAngle);
      expect(x).toBeCloseTo(start.x, 1);
      expect(y).toBeCloseTo(start.y, 1);
    });
  });

  it("reports a named slice with its shown name, Others with the named and gathered ids, both with the chosen act", () => {
    const onSliceClick = vi.fn();
    const { container } = render(<CausesOfDeathChart data={rows} onSliceClick={onSliceClick} />);
    fireEvent.click(slice(container, "ENCOUNTER.FOE_0"));
    fireEvent.click(slice(container, OTHERS_ID));
    fireEvent.change(screen.getByRole("combobox"), { target: { value: "ACT.ACT_2" } });
    fireEvent.click(slice(container, "ENCOUNTER.FOE_6"));
    expect(onSliceClick.mock.calls).toEqual([
      ["ENCOUNTER.FOE_0", { displayName: "Foe 0", act: null }],
      [OTHERS_ID, { topNames: rows.slice(0, 10).map((r) => r.name), otherIds: ["ENCOUNTER.FOE_10", "ENCOUNTER.FOE_11"], query: "", act: null }],
      ["ENCOUNTER.FOE_6", { displayName: "Foe 6", act: "ACT.ACT_2" }],
    ]);
  });

  it("on touch, opens a slice only at the second tap and shows its tooltip at the first", () => {
    setInputModality("touch");
    const onSliceClick = vi.fn();
    const { container } = render(<CausesOfDeathChart data={rows} onSliceClick={onSliceClick} />);
    fireEvent.click(slice(container, "ENCOUNTER.FOE_1"));
    expect(onSliceClick).not.toHaveBeenCalled();
    // 29 of 294 deaths.
    expect(screen.getByText("29 deaths (9.9%)")).toBeInTheDocument();
    fireEvent.click(slice(container, "ENCOUNTER.FOE_1"));
    expect(onSliceClick).toHaveBeenCalledWith("ENCOUNTER.FOE_1", { displayName: "Foe 1", act: null });
  });

  // A tap shows the slice's tooltip; its brackets and the colon's spacing are the language's.
  it.each([
    ["en", "Community: 25.0% (+25.8)", "30 deaths (50.8%)"],
    ["ja", "コミュニティ：25.0%（+25.8）", "30 回の死亡（50.8%）"],
  ])("%s: the tooltip's community share and the community page's death count", async (code, share, deaths) => {
    await act(() => i18n.changeLanguage(code));
    setInputModality("touch");
    const two = rows.slice(0, 2);
    const personal = render(<CausesOfDeathChart data={two} communityDeaths={[{ name: "ENCOUNTER.FOE_0", death_count: 1 }, { killed_by: "ENCOUNTER.FOE_1", death_count: 3 }]} />);
    fireEvent.click(slice(personal.container, "ENCOUNTER.FOE_0"));
    expect(screen.getByText(share)).toBeInTheDocument();
    personal.unmount();
    const community = render(<CommunityCausesOfDeath data={two} />);
    fireEvent.click(slice(community.container, "ENCOUNTER.FOE_0"));
    expect(screen.getByText(deaths)).toBeInTheDocument();
  });

  it("offers Hide Others only when there is an Others slice, and narrows to a chosen act", () => {
    const { container } = render(<CausesOfDeathChart data={rows} />);
    const hide = screen.getByRole("button", { name: "Hide Others" });
    expect(hide).toBeEnabled();
    fireEvent.click(hide);
    expect(slice(container, OTHERS_ID)).toBeNull();

    const acts = screen.getByRole("combobox");
    expect(within(acts).getAllByRole("option").map((o) => o.textContent)).toEqual(["All", "Act 1", "Act 2"]);
    fireEvent.change(acts, { target: { value: "ACT.ACT_2" } });
    expect(container.querySelectorAll("[data-slice]")).toHaveLength(6);
    expect(screen.getByRole("button", { name: "Hide Others" })).toBeDisabled();
  });

  it("says so when the search matches nothing", () => {
    render(<CausesOfDeathChart data={rows} />);
    fireEvent.change(screen.getByPlaceholderText("Search…"), { target: { value: "zzzzzz" } });
    expect(screen.getByText(NO_DATA)).toBeInTheDocument();
  });

  it("shows the community share and difference in the labels", () => {
    const { container } = render(<CausesOfDeathChart data={rows.slice(0, 2)} communityDeaths={[{ name: "ENCOUNTER.FOE_0", death_count: 1 }, { killed_by: "ENCOUNTER.FOE_1", death_count: 3 }]} />);
    const labels = [...container.querySelectorAll("text")].map((t) => t.textContent);
    // 30 of 59 deaths against a quarter of the community's.
    expect(labels).toContain("50.8% / 25.0% +25.8");
    expect(labels).toContain("49.2% / 75.0% -25.8");
  });
});

describe("damage taken", () => {
  const row = (name: string, type: string, avg: number) => ({ name, encounter_type: type, avg_damage: avg, total_damage: avg * 2, encounter_count: 2, monster_ids: [] });
  const data = [row("ENCOUNTER.JAW_WORM", "monster", 10), row("ENCOUNTER.LAGAVULIN", "elite", 20), row("EVENT.MUSHROOMS", "unknown", 5)];

  it("lists the encounters by name and narrows them to the chosen types", () => {
    render(<DamageTakenChart data={data} />);
    expect(screen.getAllByRole("listitem").map((li) => li.textContent)).toEqual(["Jaw Worm", "Lagavulin", "Mushrooms"]);
    fireEvent.click(screen.getByRole("button", { name: "Elite" }));
    expect(screen.getAllByRole("listitem").map((li) => li.textContent)).toEqual(["Lagavulin"]);
    expect(screen.getByRole("button", { name: "Event" })).toBeInTheDocument();
  });

  it("shows the difference to the community and explains it", () => {
    render(<DamageTakenChart data={data} communityDamage={[{ name: "ENCOUNTER.JAW_WORM", encounter_count: 10, total_damage: 80 }]} />);
    expect(screen.getByText("+25%")).toHaveClass("text-red-400");
    expect(screen.getByRole("button", { name: "About the community figures" })).toBeInTheDocument();
  });

  // The examples' brackets and the space before them are the language's own: "（-33%）" in Japanese.
  it.each([
    ["en", " (-33%)", " (+50%)"],
    ["ja", "（-33%）", "（+50%）"],
    ["fr", " (-33\u00a0%)", " (+50\u00a0%)"],
  ])("%s: the notes bracket their example differences as the language does", async (code, better, worse) => {
    await act(() => i18n.changeLanguage(code));
    render(<DamageTakenChart data={data} communityDamage={[{ name: "ENCOUNTER.JAW_WORM", encounter_count: 10, total_damage: 80 }]} />);
    // A tap opens the notes at once.
    setInputModality("touch");
    fireEvent.click(screen.getByRole("button", { name: i18n.t("stats_run.info") }));
    const intro = screen.getByText(i18n.t("stats_run.damage_disclaimer_1"));
    const notes = [...intro.parentElement!.querySelectorAll("p")].map((p) => p.textContent);
    expect(notes.slice(1, 3)).toEqual([i18n.t("stats_run.damage_disclaimer_2") + better, i18n.t("stats_run.damage_disclaimer_3") + worse]);
  });

  it("has no type choice and no notes without a second type or community", () => {
    render(<DamageTakenChart data={[data[0]!]} />);
    expect(screen.queryByRole("button")).toBeNull();
  });
});

describe("averages in the title bar", () => {
  it("give whole minutes of won and lost runs, with a dash for a missing side", () => {
    render(<RunDurationChart data={[{ run_time_ms: 3600, result: "win" }, { run_time_ms: 1500, result: "abandon" }]} />);
    expect(screen.getByText("Avg: 60m win / —m loss")).toBeInTheDocument();
  });

  it("give deck sizes with one decimal in the interface language", async () => {
    await act(() => i18n.changeLanguage("de"));
    render(<DeckSizeDistributionChart data={[{ size: 20, result: "win" }, { size: 21, result: "win" }, { size: 30, result: "abandon" }]} />);
    expect(screen.getByText("Ø: 20,5 Sieg / — Niederlage")).toBeInTheDocument();
  });
});
