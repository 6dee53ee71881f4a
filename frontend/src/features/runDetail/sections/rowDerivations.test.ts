import { describe, expect, it } from "vitest";
import { card, multiRoomPoint, point } from "../testFixtures";
import { campfireRows, matchCampfireChoice } from "./campfires";
import { combatRows, heavyThreshold } from "./combats";
import { eventChoiceName, eventRows, signed } from "./events";
import { killerType } from "./nodes";

describe("combat rows", () => {
  it("lists fights with stats, naming the encounter, else its monsters", () => {
    const rows = combatRows([
      [
        point("monster", { damage_taken: 3 }, { model_id: "ENCOUNTER.SLIMES", monster_ids: ["MONSTER.A"], turns_taken: 2 }),
        point("elite", null, { model_id: "ENCOUNTER.NOB" }),
        point("shop", {}),
      ],
      [point("boss", {}, { monster_ids: ["MONSTER.X", "MONSTER.Y"] }), point("boss", {})],
    ]);
    expect(rows.map((r) => [r.act, r.node, r.type, r.entries, r.turns])).toEqual([
      [1, 1, "monster", ["ENCOUNTER.SLIMES"], 2],
      [2, 1, "boss", ["MONSTER.X", "MONSTER.Y"], 0],
      [2, 2, "boss", [], 0],
    ]);
  });

  it("lists a ? point that turned into a fight as that fight, and an event that led into one by its fight room", () => {
    const choice = { title: { key: "AMBUSH.pages.INITIAL.options.FIGHT.title", table: "events" }, variables: null };
    const history = [
      [
        point("unknown", { damage_taken: 9 }, { model_id: "ENCOUNTER.SLIMES", room_type: "monster", turns_taken: 4 }),
        point("unknown", {}, { model_id: "ENCOUNTER.NOB", room_type: "elite", turns_taken: 6 }),
        multiRoomPoint("unknown", { event_choices: [choice] }, [
          { model_id: "EVENT.AMBUSH", room_type: "event" },
          { model_id: "ENCOUNTER.AMBUSHERS", room_type: "monster", turns_taken: 3 },
        ]),
        point("unknown", { event_choices: [choice] }, { model_id: "EVENT.SHRINE", room_type: "event" }),
      ],
    ];
    expect(combatRows(history).map((r) => [r.node, r.type, r.entries, r.turns])).toEqual([
      [1, "monster", ["ENCOUNTER.SLIMES"], 4],
      [2, "elite", ["ENCOUNTER.NOB"], 6],
      [3, "monster", ["ENCOUNTER.AMBUSHERS"], 3],
    ]);
    // The event still has its row, named by the event rather than the fight it led into.
    expect(eventRows(history).map((r) => [r.node, r.eventId])).toEqual([
      [3, "EVENT.AMBUSH"],
      [4, "EVENT.SHRINE"],
    ]);
  });

  it.each([
    [[2, 4, 6], 10],
    [[10, 20, 60], 45],
    [[], 10],
  ])("damages %j give the heavy threshold %d", (damages, threshold) => {
    expect(heavyThreshold(damages.map((damage) => ({ damage })))).toBe(threshold);
  });
});

describe("the killer's type", () => {
  it.each([
    // A death in a "?" is a death in the fight it turned into.
    ["ENCOUNTER.SLIMES_NORMAL", "unknown", "loss", "monster"],
    ["ENCOUNTER.BYRDONIS_ELITE", "unknown", "loss", "elite"],
    ["ENCOUNTER.NIBBITS_WEAK", "event", "loss", "monster"],
    // An event that killed the player stays an event; other points keep their own type.
    ["EVENT.DROWNING_BEACON", "unknown", "loss", "unknown"],
    ["ENCOUNTER.THE_KIN_BOSS", "boss", "loss", "boss"],
    // An abandoned run may name an earlier encounter: the point it ended at is kept.
    ["ENCOUNTER.SLIMES_NORMAL", "unknown", "abandon", "unknown"],
    ["", "unknown", "loss", "unknown"],
  ])("%s at a %s point of a %s shows as %s", (killedBy, pointType, result, shown) => {
    expect(killerType(killedBy, pointType, result)).toBe(shown);
  });
});

describe("campfires", () => {
  it.each([
    ["HEAL", "Rest"],
    ["smith_and_heal", "Smith"],
    ["UPGRADE", "Smith"],
    ["LIFT", "Lift"],
    ["MEDITATE", null],
  ])("%s → %s", (choice, fallback) => {
    expect(matchCampfireChoice(choice)?.fallback ?? null).toBe(fallback);
  });

  it("lists only rest sites with stats", () => {
    const rows = campfireRows([[point("rest_site", null), point("rest_site", { rest_site_choices: ["SMITH"], upgraded_cards: ["CARD.A"], hp_healed: 0 })]]);
    expect(rows).toEqual([{ act: 1, node: 2, choices: ["SMITH"], upgraded: ["CARD.A"], hp: 50, maxHp: 80, healed: 0 }]);
  });
});

describe("events", () => {
  it("lists ? nodes with choices and their HP and gold changes", () => {
    const choice = { title: { key: "SHRINE.pages.INITIAL.options.PRAY.title", table: "events" }, variables: null };
    const rows = eventRows([
      [
        point("unknown", { event_choices: [choice], gold_gained: 50, gold_spent: 20, hp_healed: 5, damage_taken: 8, cards_gained: [card("CARD.X")] }, { model_id: "EVENT.SHRINE" }),
        point("unknown", { event_choices: [] }),
        point("event", { event_choices: [choice] }),
      ],
    ]);
    expect(rows).toHaveLength(1);
    expect(rows[0]).toMatchObject({ eventId: "EVENT.SHRINE", hpDelta: -3, goldDelta: 30 });
    expect(signed(rows[0]!.goldDelta)).toBe("+30");
    expect(signed(0)).toBe("");
    expect(signed(-4)).toBe("-4");
  });

  it("names a choice by its option's stored name, else by its key", () => {
    const key = "SHRINE.pages.INITIAL.options.PRAY.title";
    const known = (id: string) => (id === "EVENT_OPTION.SHRINE.PRAY" ? "Beten" : id);
    expect(eventChoiceName({ key, table: "t" }, known)).toBe("Beten");
    expect(eventChoiceName({ key, table: "t" }, (id) => id)).toBe("Pray");
    expect(eventChoiceName(null, known)).toBe("?");
  });
});
