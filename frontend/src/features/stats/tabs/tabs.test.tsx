import { render, screen, waitFor } from "@testing-library/react";
import type { ComponentType } from "react";
import { MemoryRouter } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { emptySummary } from "../testFixtures";
import type { StatsSummary } from "../types";
import AncientsTab from "./AncientsTab";
import CardsTab from "./CardsTab";
import OverviewTab from "./OverviewTab";
import RelicsTab from "./RelicsTab";
import RunsTab from "./RunsTab";
import type { StatsTabProps } from "./tabProps";
import { stubSizedResizeObserver } from "../../../test/sizedResizeObserver";
import type { CompareData, CompareField } from "../../community/data";

const IRONCLAD = "CHARACTER.IRONCLAD";

/** One lost run that ended before its first floor: every figure is 0 and most lists hold one row of zeros. */
function oneEmptyLoss(): StatsSummary {
  return {
    ...emptySummary(),
    total_runs: 1,
    total_losses: 1,
    most_played_character: IRONCLAD,
    by_character: [{ character: IRONCLAD, total: 1, wins: 0, losses: 1, abandons: 0, winrate: 0 }],
    by_ascension: [{ ascension: 0, total: 1, wins: 0, winrate: 0 }],
    by_character_ascension: [{ character: IRONCLAD, ascension: 0, total: 1, wins: 0, winrate: 0 }],
    by_day: [{ period: "2026-03-01", total: 1, wins: 0, losses: 1, abandons: 0 }],
    by_week: [{ period: "2026-W09", total: 1, wins: 0, losses: 1, abandons: 0 }],
    by_month: [{ period: "2026-03", total: 1, wins: 0, losses: 1, abandons: 0 }],
    top_killed_by: [{ name: "ENCOUNTER.JAW_WORM", encounter_type: "", count: 1, character: IRONCLAD, last_act: "" }],
    death_hp: [{ final_max_hp: 0, result: "loss" }],
    deck_sizes: [{ size: 0, result: "loss" }],
    run_durations: [{ run_time_ms: 0, result: "loss" }],
  };
}

/** Two abandoned runs: no win and no loss to divide by, and every rate the backend may leave out is null. */
function allAbandoned(): StatsSummary {
  return {
    ...emptySummary(),
    total_runs: 2,
    total_abandons: 2,
    winrate: null,
    avg_run_time_ms: 61,
    most_played_character: IRONCLAD,
    by_character: [{ character: IRONCLAD, total: 2, wins: 0, losses: 0, abandons: 2, winrate: null }],
    by_ascension: [{ ascension: 4, total: 2, wins: 0, winrate: null }],
    by_character_ascension: [{ character: IRONCLAD, ascension: 4, total: 2, wins: 0, winrate: null }],
    by_day: [{ period: "2026-03-01", total: 2, wins: 0, losses: 0, abandons: 2 }],
    by_week: [{ period: "2026-W09", total: 2, wins: 0, losses: 0, abandons: 2 }],
    by_month: [{ period: "2026-03", total: 2, wins: 0, losses: 0, abandons: 2 }],
    damage_taken_by_encounter: [{ name: "ENCOUNTER.JAW_WORM", encounter_type: "monster", avg_damage: null, total_damage: 0, encounter_count: 0, monster_ids: [] }],
    deaths_by_act: [{ act: "ACT.OVERGROWTH", encounter_type: "", count: 0 }],
    death_hp: [
      { final_max_hp: 80, result: "abandon" },
      { final_max_hp: 0, result: "abandon" },
    ],
    card_picks: [{ card_id: "CARD.STRIKE_R", character: IRONCLAD, upgraded: false, offered: 2, picked: 0, pick_rate: null }],
    deck_sizes: [{ size: 10, result: "abandon" }],
    deck_cards: [{ card_id: "CARD.STRIKE_R", character: IRONCLAD, upgraded: false, in_wins: 0, in_losses: 0, total_wins: 0, total_losses: 0 }],
    relic_stats: [{ relic_id: "RELIC.BURNING_BLOOD", character: IRONCLAD, count: 2, runs_with: 2, wins_with: 0, losses_with: 0 }],
    potion_stats: [{ potion_id: "POTION.FIRE_POTION", obtained: 0, used: 0 }],
    ancient_stats: [{ ancient_id: "EVENT.NEOW", blessing_id: "LAVA_ROCK", character: IRONCLAD, offered: 2, picked: 0, wins_when_picked: 0 }],
    ancient_elos: [{ ancient_id: "EVENT.NEOW", blessing_id: "LAVA_ROCK", character: IRONCLAD, elo: null, runs_with_ancient: 0 }],
    ancient_acts: [{ ancient_id: "EVENT.NEOW", act_index: 0, encounters: 0 }],
    hp_by_act: [{ act_index: 0, result: "abandon", avg_hp: null, run_count: 2 }],
    gold_by_act: [{ act_index: 0, result: "abandon", avg_gained: null, avg_spent: null, avg_lost: null, avg_stolen: null }],
    run_durations: [
      { run_time_ms: 0, result: "abandon" },
      { run_time_ms: 122, result: "abandon" },
    ],
  };
}

const TABS: [string, ComponentType<StatsTabProps>][] = [
  ["overview", OverviewTab],
  ["runs", RunsTab],
  ["cards", CardsTab],
  ["relics", RelicsTab],
  ["ancients", AncientsTab],
];
const SUMMARIES: [string, () => StatsSummary][] = [
  ["no run", emptySummary],
  ["one loss of no floor", oneEmptyLoss],
  ["only abandoned runs", allAbandoned],
];

const props = (stats: StatsSummary): StatsTabProps => ({
  stats,
  openDrillDown: () => {},
  compareCommunity: false,
  communityData: null,
  communityLoading: false,
  communityCardsLoading: false,
  communityRelicsLoading: false,
  communityAncientsLoading: false,
  communityIncomplete: [],
  characterOptions: [{ value: IRONCLAD, label: "Ironclad" }],
  setCharacters: () => {},
});

const BROKEN_NUMBER = /NaN|Infinity|undefined/;

describe("every tab, on the smallest histories", () => {
  // Charts draw only in a sized box; give every observed box the size of a card.
  beforeEach(() => stubSizedResizeObserver(640, 300));
  afterEach(() => vi.unstubAllGlobals());

  // Without runs the page says so instead of showing a tab, and the overview's charts wait
  // for rows that a history of runs always has; that pair is the page's test.
  const cases = TABS.flatMap(([tab, Tab]) => SUMMARIES.map(([history, summary]) => [tab, history, Tab, summary] as const)).filter(
    ([tab, history]) => !(tab === "overview" && history === "no run"),
  );

  it.each(cases)("%s with %s shows no broken number and logs no error", async (_, __, Tab, summary) => {
    const errors = vi.spyOn(console, "error");
    const { container } = render(
      <MemoryRouter>
        <Tab {...props(summary())} />
      </MemoryRouter>,
    );
    // Every lazily loaded view arrives and replaces its placeholder.
    await waitFor(() => expect(container.querySelector(".animate-pulse")).toBeNull());
    expect(container.textContent).not.toMatch(BROKEN_NUMBER);
    for (const element of container.querySelectorAll("*")) {
      for (const attribute of element.attributes) expect(`${attribute.name}=${attribute.value}`).not.toMatch(BROKEN_NUMBER);
    }
    expect(errors).not.toHaveBeenCalled();
  });
});

/** Community figures of every kind, each read with no rows: what a read that failed at once shows. */
const NOTHING_READ: CompareData = {
  overview: null,
  winrates: [],
  deaths: [],
  deckSizes: [],
  damageTaken: [],
  streaks: null,
  dailyStats: [],
  deathHp: [],
  hpByAct: [],
  goldByAct: [],
  runDuration: [],
  cardPicks: [],
  cardCorrelation: [],
  relicStats: [],
  potionStats: [],
  ancientStats: [],
};

/** The title of the card over each incomplete line, in page order; "key figures" for the row of key figures. */
const markedCards = (container: HTMLElement) =>
  [...container.querySelectorAll("[data-testid=community-incomplete]")].map((line) =>
    line.parentElement!.querySelector("[data-testid=kpi-cards]") ? "key figures" : (line.parentElement!.querySelector("h3")?.textContent ?? "(no title)"),
  );

describe("community overlays of reads that came only in part", () => {
  beforeEach(() => stubSizedResizeObserver(640, 300));
  afterEach(() => vi.unstubAllGlobals());

  it.each<[string, CompareField[], string[], ComponentType<StatsTabProps>]>([
    ["overview", ["winrates"], ["Winrate by character", "Winrate by ascension"], OverviewTab],
    ["overview", ["streaks", "dailyStats"], ["key figures", "Results over time"], OverviewTab],
    ["runs", ["deaths", "runDuration"], ["Causes of death", "Deaths by act", "Run duration distribution"], RunsTab],
    ["runs", ["damageTaken", "deathHp", "hpByAct", "goldByAct"], ["Damage taken by encounter", "HP distribution at death", "Average HP by act (wins vs losses)", "Gold economy by act"], RunsTab],
    ["cards", ["deckSizes", "cardCorrelation"], ["Deck size distribution", "Card / victory correlation"], CardsTab],
    ["cards", ["cardPicks"], ["Card pick rates (min 3 offered)"], CardsTab],
    ["relics", ["potionStats"], ["Potion usage"], RelicsTab],
    ["relics", ["relicStats"], ["Winrate by relic (min 3 runs)"], RelicsTab],
    // The ancients table has no title of its own; its first ancient stands for it.
    ["ancients", ["overview"], ["Neow"], AncientsTab],
  ])("%s marks the cards fed by %s", async (_, incomplete, cards, Tab) => {
    const { container } = render(
      <MemoryRouter>
        <Tab {...props(allAbandoned())} compareCommunity communityData={NOTHING_READ} communityIncomplete={incomplete} />
      </MemoryRouter>,
    );
    await waitFor(() => expect(container.querySelector(".animate-pulse")).toBeNull());
    expect(markedCards(container)).toEqual(cards);
    for (const line of screen.queryAllByTestId("community-incomplete")) expect(line).toHaveTextContent("Incomplete: some rows could not be read");
  });

  it("marks the relic panels drawn from rows of a partial read, and no panel that shows nothing", async () => {
    const relic = { relic_id: "RELIC.BURNING_BLOOD", character: IRONCLAD, count: 3, runs_with: 3, wins_with: 0, losses_with: 0 };
    const stats = { ...allAbandoned(), relic_stats: [relic] };
    const communityRelics = [{ character: IRONCLAD, relic_id: "RELIC.BURNING_BLOOD", runs_with: 5, wins_with: 2, losses_with: 3 }];
    const view = (relicStats: CompareData["relicStats"]) => (
      <MemoryRouter>
        <RelicsTab {...props(stats)} compareCommunity communityData={{ ...NOTHING_READ, relicStats }} communityIncomplete={["relicStats"]} />
      </MemoryRouter>
    );
    const { container, rerender } = render(view(communityRelics));
    await waitFor(() => expect(markedCards(container)).toEqual(["Your ignored relics", "Community relic tier list", "Winrate by relic (min 3 runs)"]));
    rerender(view([]));
    await waitFor(() => expect(markedCards(container)).toEqual(["Winrate by relic (min 3 runs)"]));
  });

  it("shows a dash for the community's key figures that could not be read, and marks nothing while not comparing", async () => {
    const marks: CompareField[] = ["overview", "streaks", "winrates"];
    const compared = render(
      <MemoryRouter>
        <OverviewTab {...props(allAbandoned())} compareCommunity communityData={NOTHING_READ} communityIncomplete={marks} />
      </MemoryRouter>,
    );
    const communityFigures = () => [...compared.container.querySelectorAll("[data-testid=kpi-card] .truncate")].map((figure) => figure.textContent);
    await waitFor(() => expect(communityFigures()).toEqual(["—", "—", "—", "—"]));
    compared.unmount();

    const alone = render(
      <MemoryRouter>
        <OverviewTab {...props(allAbandoned())} communityData={NOTHING_READ} communityIncomplete={marks} />
      </MemoryRouter>,
    );
    await waitFor(() => expect(alone.container.querySelector(".animate-pulse")).toBeNull());
    expect(markedCards(alone.container)).toEqual([]);
    expect(alone.container.querySelectorAll("[data-testid=kpi-card] .truncate")).toHaveLength(0);
  });
});
