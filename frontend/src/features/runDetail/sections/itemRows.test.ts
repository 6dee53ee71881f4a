import { describe, expect, it } from "vitest";
import { card, multiRoomPoint, player, point } from "../testFixtures";
import { cardPickRows, relicChoiceRows } from "./choices";
import { groupDeck, potionId, potionSlots, potionUses } from "./itemRows";

describe("deck groups", () => {
  const types: Record<string, string> = { "CARD.STRIKE": "attack", "CARD.BASH": "attack", "CARD.DEFEND": "skill", "CARD.INFLAME": "power" };
  it("orders groups by type, unknown last, and cards by floor with a missing floor as 0", () => {
    const deck = [
      card("CARD.INFLAME", { floor_added_to_deck: 3 }),
      card("CARD.BASH", { floor_added_to_deck: 5 }),
      card("CARD.MYSTERY"),
      card("CARD.STRIKE", { floor_added_to_deck: 1 }),
      card("CARD.STRIKE"),
      card("CARD.DEFEND", { floor_added_to_deck: 1 }),
    ];
    const groups = groupDeck(deck, (id) => types[id] ?? null);
    expect(groups.map((g) => [g.type, g.cards.map((c) => `${c.id}@${c.floor_added_to_deck}`)])).toEqual([
      ["attack", ["CARD.STRIKE@null", "CARD.STRIKE@1", "CARD.BASH@5"]],
      ["skill", ["CARD.DEFEND@1"]],
      ["power", ["CARD.INFLAME@3"]],
      ["unknown", ["CARD.MYSTERY@null"]],
    ]);
  });
});

describe("potions", () => {
  it("gives 3 slots when the file says 0 and shows only what fits", () => {
    const potions = ["POTION.A", { id: "POTION.B" }, "POTION.C", "POTION.D", "POTION.E"];
    expect(potionSlots(player({ potions, max_potion_slot_count: 0 }))).toEqual({ slots: ["POTION.A", "POTION.B", "POTION.C"], count: 5, max: 3 });
    expect(potionSlots(player({ potions: ["POTION.A"], max_potion_slot_count: 4 })).slots).toEqual(["POTION.A", null, null, null]);
  });

  it.each([
    ["POTION.A", "POTION.A"],
    [{ id: "POTION.B", count: 1 }, "POTION.B"],
    [{ id: 3 }, null],
    [null, null],
  ])("potion id of %j", (value, expected) => {
    expect(potionId(value)).toBe(expected);
  });

  it("lists the nodes where potions were used", () => {
    const uses = potionUses([[point("monster", { potion_used: ["POTION.A"] }, { model_id: "ENCOUNTER.X" }), point("shop", {}), point("elite", null)]]);
    expect(uses).toEqual([{ act: 1, node: 1, type: "monster", modelId: "ENCOUNTER.X", potions: ["POTION.A"] }]);
  });
});

describe("choices", () => {
  it("marks an offer with nothing picked as skipped", () => {
    const rows = cardPickRows([
      [
        point("monster", { card_choices: [{ card: card("CARD.A"), was_picked: false }, { card: card("CARD.B"), was_picked: false }] }),
        point("monster", { card_choices: [{ card: card("CARD.C"), was_picked: false }, { card: card("CARD.D"), was_picked: true }] }),
      ],
    ]);
    expect(rows.map((r) => [r.picked, r.skipped, r.skippedOffer])).toEqual([
      [null, ["CARD.A", "CARD.B"], true],
      ["CARD.D", ["CARD.C"], false],
    ]);
  });

  it("names the encounter a card reward came from when an event led into the fight", () => {
    const rows = cardPickRows([
      [
        multiRoomPoint("unknown", { card_choices: [{ card: card("CARD.A"), was_picked: true }] }, [
          { model_id: "EVENT.AMBUSH", room_type: "event" },
          { model_id: "ENCOUNTER.AMBUSHERS", room_type: "monster" },
        ]),
        point("unknown", { card_choices: [{ card: card("CARD.B"), was_picked: true }] }, { model_id: "ENCOUNTER.SLIMES", room_type: "monster" }),
      ],
    ]);
    expect(rows.map((r) => [r.type, r.modelId])).toEqual([
      ["monster", "ENCOUNTER.AMBUSHERS"],
      ["monster", "ENCOUNTER.SLIMES"],
    ]);
  });

  it("lists only the ancient's blessings at a node that also offered relics", () => {
    const rows = relicChoiceRows([
      [
        point("ancient", {
          relic_choices: [{ choice: "RELIC.IGNORED", was_picked: true }],
          ancient_choice: [
            { TextKey: "GOLDEN_PEARL", title: null, was_chosen: false },
            { TextKey: "ARCANE_SCROLL", title: null, was_chosen: true },
          ],
        }),
        point("treasure", { relic_choices: [{ choice: "RELIC.AKABEKO", was_picked: true }, { choice: "RELIC.ANCHOR", was_picked: false }] }),
      ],
    ]);
    expect(rows.map((r) => [r.type, r.picked, r.skipped])).toEqual([
      ["ancient", ["RELIC.ARCANE_SCROLL"], ["RELIC.GOLDEN_PEARL"]],
      ["treasure", ["RELIC.AKABEKO"], ["RELIC.ANCHOR"]],
    ]);
  });
});
