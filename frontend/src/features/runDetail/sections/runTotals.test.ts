import { describe, expect, it } from "vitest";
import { card, multiRoomPoint, point } from "../testFixtures";
import { cardsAddedAt, computeRunTotals } from "./runTotals";

describe("run totals", () => {
  it("gives every figure 0 for an empty history", () => {
    const t = computeRunTotals([]);
    expect(t).toMatchObject({ damage: 0, healed: 0, turns: 0, cardsAdded: 0, potionsUsed: 0, campfires: 0 });
    expect(t.gold).toEqual({ spent: 0, lost: 0, stolen: 0, final: 0, total: 0 });
  });

  it("counts node types with or without stats, and figures only from nodes with stats", () => {
    const history = [
      [
        point("monster", { damage_taken: 7, card_choices: [{ card: card("CARD.A"), was_picked: true }, { card: card("CARD.B"), was_picked: false }] }, { turns_taken: 3 }),
        point("elite", null, { turns_taken: 9 }),
        point("rest_site", null),
        point("rest_site", { rest_site_choices: ["HEAL", "SMITH"], upgraded_cards: ["CARD.A"], hp_healed: 20 }),
      ],
      [
        point("boss", { damage_taken: 10, potion_used: ["POTION.X"], cards_gained: [card("CARD.C")], current_gold: 40, gold_spent: 60, gold_lost: 5, gold_stolen: 2 }, { turns_taken: 4 }),
        point("rest_site", { rest_site_choices: ["smith and heal"] }),
      ],
    ];
    const t = computeRunTotals(history);
    expect(t.combats).toEqual({ normal: 1, elite: 1, boss: 1 });
    expect(t.campfires).toBe(3);
    expect(t.damage).toBe(17);
    expect(t.healed).toBe(20);
    expect(t.turns).toBe(7);
    expect(t.cardsAdded).toBe(2);
    expect(t.cardsUpgraded).toBe(1);
    expect(t.potionsUsed).toBe(1);
    // "smith and heal" counts as a rest: resting is tried first.
    expect([t.rests, t.smiths]).toEqual([2, 1]);
    // Final gold is the last node with stats (100 by default), not the boss's 40.
    expect(t.gold).toEqual({ spent: 60, lost: 5, stolen: 2, final: 100, total: 167 });
  });

  it("counts no card for a skipped offer", () => {
    const t = computeRunTotals([[point("monster", { card_choices: [{ card: card("CARD.A"), was_picked: false }] })]]);
    expect(t.cardsAdded).toBe(0);
  });

  const offer = (picked: string | null, ...others: string[]) => [
    ...(picked ? [{ card: card(picked), was_picked: true }] : []),
    ...others.map((id) => ({ card: card(id), was_picked: false })),
  ];

  it.each([
    // The game writes a picked reward card into cards_gained as well.
    ["a pick the game also lists as gained", offer("CARD.A", "CARD.B", "CARD.C"), ["CARD.A"], 1],
    ["a pick missing from the gained list", offer("CARD.A", "CARD.B"), [], 1],
    ["a card gained without an offer", [], ["CARD.E"], 1],
    ["a skipped offer", offer(null, "CARD.A", "CARD.B"), [], 0],
    ["a pick and another card gained beside it", offer("CARD.A", "CARD.B"), ["CARD.A", "CARD.X"], 2],
    ["two picks of one card, both listed", [...offer("CARD.A"), ...offer("CARD.A")], ["CARD.A", "CARD.A"], 2],
    ["two picks of one card, one listed", [...offer("CARD.A"), ...offer("CARD.A")], ["CARD.A"], 2],
  ])("cards added: %s", (_, card_choices, gained, added) => {
    expect(cardsAddedAt({ card_choices, cards_gained: gained.map((id) => card(id)) })).toBe(added);
  });

  it("counts each card of a run once, as the game writes picks", () => {
    const fight = (pick: string) => point("monster", { card_choices: offer(pick, "CARD.Z"), cards_gained: [card(pick, { floor_added_to_deck: 3 })] });
    expect(computeRunTotals([[fight("CARD.A"), fight("CARD.B")], [fight("CARD.C")]]).cardsAdded).toBe(3);
  });

  it("counts a ? point that turned into a fight as the fight it was", () => {
    const history = [
      [
        point("monster", {}, { room_type: "monster", turns_taken: 3 }),
        point("unknown", { damage_taken: 6 }, { model_id: "ENCOUNTER.SLIMES", room_type: "monster", turns_taken: 4 }),
        point("unknown", {}, { model_id: "ENCOUNTER.NOB", room_type: "elite", turns_taken: 5 }),
        multiRoomPoint("unknown", {}, [
          { model_id: "EVENT.AMBUSH", room_type: "event" },
          { model_id: "ENCOUNTER.AMBUSHERS", room_type: "monster", turns_taken: 2 },
        ]),
        point("unknown", {}, { model_id: "EVENT.SHRINE", room_type: "event" }),
        // A ? point without stats is still a fight on the map.
        point("unknown", null, { room_type: "monster" }),
      ],
    ];
    const t = computeRunTotals(history);
    expect(t.combats).toEqual({ normal: 4, elite: 1, boss: 0 });
    expect(t.turns).toBe(14);
    expect(t.damage).toBe(6);
  });
});
