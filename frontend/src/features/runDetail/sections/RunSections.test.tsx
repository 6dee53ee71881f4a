import { fireEvent, render, renderHook, screen, within } from "@testing-library/react";
import { I18nextProvider } from "react-i18next";
import { describe, expect, it } from "vitest";
import { i18n } from "../../../i18n";
import { card, detail, multiRoomPoint, player, point } from "../testFixtures";
import { useHeading } from "./RunCharts";
import { RunSections } from "./RunSections";

const renderSections = (d: ReturnType<typeof detail>) =>
  render(
    <I18nextProvider i18n={i18n}>
      <RunSections detail={d} />
    </I18nextProvider>,
  );

describe("RunSections", () => {
  it("shows zero totals and the player's sections for an empty history, and no history sections", () => {
    renderSections(detail(1, { players: [player({ deck: [card("CARD.STRIKE")], potions: [] , max_potion_slot_count: 0 })] }));
    const totals = screen.getByTestId("run-stats");
    expect(within(totals).getAllByText("0").length).toBeGreaterThanOrEqual(5);
    expect(screen.getAllByTestId("deck-card")).toHaveLength(1);
    expect(screen.getByTestId("potion-slots").textContent).toBe("———");
    expect(screen.queryByTestId("card-pick")).toBeNull();
    expect(screen.getByText("No relics found")).toBeInTheDocument();
    expect(document.querySelector("[data-heavy]")).toBeNull();
  });

  it("marks only the heavy fight and shows a skipped card offer", () => {
    const history = [
      [
        point("monster", { damage_taken: 10, card_choices: [{ card: card("CARD.A"), was_picked: false }] }, { model_id: "ENCOUNTER.A" }),
        point("monster", { damage_taken: 20 }, { model_id: "ENCOUNTER.B" }),
        point("elite", { damage_taken: 60 }, { model_id: "ENCOUNTER.C" }),
      ],
    ];
    renderSections(detail(1, { map_point_history: history }));
    const heavy = document.querySelectorAll("[data-heavy]");
    expect(heavy).toHaveLength(1);
    expect(heavy[0]).toHaveTextContent("-60");
    expect(screen.getByTestId("card-pick")).toHaveTextContent("Skipped");
  });
});

describe("a run as the game writes it", () => {
  const picked = (id: string) => ({ card_choices: [{ card: card(id), was_picked: true }, { card: card("CARD.OTHER"), was_picked: false }], cards_gained: [card(id)] });
  const history = [
    [
      point("monster", picked("CARD.A"), { model_id: "ENCOUNTER.CULTISTS", room_type: "monster", turns_taken: 3 }),
      // A "?" that turned into a fight, and an event that led into one.
      point("unknown", { ...picked("CARD.B"), damage_taken: 7 }, { model_id: "ENCOUNTER.SLIMES_NORMAL", room_type: "monster", turns_taken: 4 }),
      multiRoomPoint("unknown", {}, [
        { model_id: "EVENT.AMBUSH", room_type: "event" },
        { model_id: "ENCOUNTER.GREMLIN_NOB_ELITE", room_type: "elite", turns_taken: 6 },
      ]),
    ],
  ];

  it("counts the fights of ? points and each picked card once, and lists the fights", () => {
    renderSections(detail(1, { map_point_history: history, players: [player({ relics: [{ id: "RELIC.ANCHOR", floor_added_to_deck: 1 }], potions: ["POTION.X"] })] }));
    const tile = (stat: string) => document.querySelector(`[data-stat=${stat}]`)!;
    expect(tile("combats")).toHaveTextContent("Combats32 normal · 1 elite · 0 bosses");
    expect(tile("cards")).toHaveTextContent("Cards added2");
    expect(screen.getAllByTestId("combat-row").map((r) => r.textContent)).toEqual([
      expect.stringContaining("Cultists"),
      expect.stringContaining("Slimes"),
      expect.stringContaining("Gremlin Nob"),
    ]);
    expect(screen.getByText("3 fights")).toBeInTheDocument();
    const nodes = screen.getAllByTestId("timeline-node");
    expect(nodes[1]).toHaveTextContent("Combat");
    expect(nodes[1]).toHaveTextContent("Slimes");
    expect(nodes[2]).toHaveTextContent(/Elite.*Ambush.*Gremlin Nob.*6T/);
    // Counted texts take the singular where the count is one.
    expect(screen.getByText("1 relic")).toBeInTheDocument();
    expect(screen.getByText("1/3 slots")).toBeInTheDocument();
    expect(screen.getByText("3 nodes")).toBeInTheDocument();
  });
});

describe("the totals' breakdown lines", () => {
  // Two fights, one elite, four bosses; six rests and two smiths: each number agrees with its own word.
  const history = [
    [
      ...["ENCOUNTER.A", "ENCOUNTER.B"].map((id) => point("monster", {}, { model_id: id })),
      point("elite", {}, { model_id: "ENCOUNTER.E" }),
      ...[1, 2, 3, 4].map((n) => point("boss", {}, { model_id: `ENCOUNTER.BOSS_${n}` })),
      ...Array.from({ length: 6 }, () => point("rest_site", { rest_site_choices: ["HEAL"] })),
      ...Array.from({ length: 2 }, () => point("rest_site", { rest_site_choices: ["SMITH"] })),
    ],
  ];

  it.each([
    ["en", "2 normal · 1 elite · 4 bosses", "6 rests · 2 smiths"],
    ["es", "2 normales · 1 élite · 4 jefes", "6 descansos · 2 forjas"],
    ["pt", "2 normais · 1 elite · 4 chefes", "6 descansos · 2 forjas"],
    ["it", "2 normali · 1 élite · 4 boss", "6 riposi · 2 forge"],
    ["fr", "2 normaux · 1 élite · 4 boss", "6 repos · 2 forges"],
    ["de", "2 normale · 1 Elite · 4 Bosse", "6 Rasten · 2× Schmieden"],
    ["ru", "обычные: 2 · элита: 1 · боссы: 4", "отдых: 6 · ковка: 2"],
    ["ja", "通常 2 · エリート 1 · ボス 4", "休憩 6 · 鍛錬 2"],
  ])("%s: combats %j, campfires %j", async (code, combats, campfires) => {
    await i18n.changeLanguage(code);
    try {
      renderSections(detail(1, { map_point_history: history }));
      const subOf = (tile: Element) => tile.lastElementChild!.textContent;
      expect(subOf(document.querySelector("[data-stat=combats]")!)).toBe(combats);
      expect(subOf(document.querySelector("[data-stat=campfires]")!)).toBe(campfires);
    } finally {
      await i18n.changeLanguage("en");
    }
  });
});

describe("RunTimeline", () => {
  const history = [
    [point("monster", { card_choices: [{ card: card("CARD.A"), was_picked: true }] }, { model_id: "ENCOUNTER.A", turns_taken: 3 }), point("shop", {})],
    [point("rest_site", { rest_site_choices: ["HEAL"] }), point("boss", { damage_taken: 40 }, { model_id: "ENCOUNTER.B" })],
  ];

  it("expands every node with details at once, then collapses them", () => {
    renderSections(detail(1, { map_point_history: history }));
    expect(screen.queryByTestId("node-details")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Expand all" }));
    expect(screen.getAllByTestId("node-details")).toHaveLength(2);
    fireEvent.click(screen.getByRole("button", { name: "Collapse all" }));
    expect(screen.queryByTestId("node-details")).toBeNull();
    fireEvent.click(screen.getAllByTestId("timeline-node")[0]!);
    expect(screen.getByTestId("node-details")).toHaveTextContent("Cards offered:");
  });

  it.each([
    ["loss", 1],
    ["win", 0],
  ])("a %s run has %i death marks", (result, marks) => {
    renderSections(detail(1, { map_point_history: history, summary: { ...detail(1).summary, result } }));
    expect(document.querySelectorAll("[data-dot=death]")).toHaveLength(marks);
  });
});

describe("one form per page, in the interface language", () => {
  const history = [
    [
      point("monster", {}, { model_id: "ENCOUNTER.A", turns_taken: 5 }),
      point("rest_site", { rest_site_choices: ["SMITH"], upgraded_cards: ["CARD.GENESIS"] }),
      point("rest_site", { rest_site_choices: ["HEAL", "TOAST_MARSHMALLOWS"], hp_healed: 12 }),
    ],
  ];
  const run = detail(1, { map_point_history: history, players: [player({ deck: [card("CARD.STRIKE", { floor_added_to_deck: 3 })] })] });

  it.each([
    ["en", ["Smith", "Heal, Toast Marshmallows"], " (Genesis)", "5T", "F3"],
    ["de", ["Schmieden", "Heilen, Toast Marshmallows"], " (Genesis)", "5 Züge", "E3"],
    ["ru", ["Ковка", "Лечение, Toast Marshmallows"], " (Genesis)", "5 ходов", "Э3"],
    ["ja", ["鍛錬", "回復, Toast Marshmallows"], "（Genesis）", "5ターン", "3F"],
  ])("%s: rest-site choices, upgrades, turns and floors read alike in the timeline, the campfires, the fights and the deck", async (code, rests, upgraded, turns, floor) => {
    await i18n.changeLanguage(code);
    try {
      renderSections(run);
      fireEvent.click(screen.getAllByRole("button", { name: i18n.t("timeline.expand_all") })[0]!);
      const restLines = screen.getAllByTestId("node-details").map((d) => d.textContent);
      expect(restLines).toEqual([`${i18n.t("timeline.rest")}${rests[0]}${upgraded}`, `${i18n.t("timeline.rest")}${rests[1]}`]);
      const campfires = screen.getByRole("heading", { name: i18n.t("campfire.title") }).closest("section")!;
      expect(campfires.querySelector(".flex-1")!.textContent).toBe(`${rests[0]}${upgraded}`);
      expect(campfires).toHaveTextContent(rests[1]!.replace(", ", " · "));
      expect(document.body.textContent).not.toMatch(/SMITH|HEAL|TOAST_/);
      expect(screen.getByTestId("combat-row")).toHaveTextContent(turns);
      expect(screen.getAllByTestId("timeline-node")[0]).toHaveTextContent(turns);
      // The row's names and turns may be cut in a narrow window: the whole line is its hover title.
      expect(screen.getAllByTestId("timeline-node")[0]!.querySelector(".truncate")?.getAttribute("title")).toMatch(new RegExp(` ${turns}$`));
      expect(screen.getByTestId("deck-card")).toHaveTextContent(new RegExp(`${floor}$`));
    } finally {
      await i18n.changeLanguage("en");
    }
  });
});

describe("details in brackets, as the language writes them", () => {
  const run = detail(1, { players: [player({ deck: [card("CARD.STRIKE"), card("CARD.DEFEND")] })] });

  it.each([
    ["en", "Act I — Floor 3 (Ancient)", "Other (2)"],
    ["ja", "第1幕 — 3階（エンシェント）", "その他（2）"],
    ["zh", "第一幕 — 第 3 层（先古之民）", "其他（2）"],
  ])("%s: a run chart point's heading and a deck group's count", async (code, heading, group) => {
    await i18n.changeLanguage(code);
    try {
      const { result } = renderHook(() => useHeading());
      expect(result.current({ x: 0, type: "ancient", actLabel: "Act I", actIndex: 0, nodeIndex: 2, hp: 1, maxHp: 1, damage: 0, healed: 0 })).toBe(heading);
      renderSections(run);
      expect(document.querySelector("[data-deck-group]")!.firstElementChild!.textContent).toBe(group);
    } finally {
      await i18n.changeLanguage("en");
    }
  });
});
