import { describe, expect, it } from "vitest";
import { BADGES, describeBadge } from "./badgeCatalogue";

describe("badge catalogue", () => {
  it("holds the game's 25 badges with one or three tiers", () => {
    expect(Object.keys(BADGES)).toHaveLength(25);
    for (const entry of Object.values(BADGES)) expect(entry.tiers.length).toBe(entry.tiered ? 3 : 1);
    expect(BADGES["BADGE.SPEEDY"]!.tiers[2]).toEqual({ rarity: "gold", title: "Speediest", description: "Won a run in under [blue]30[/blue] minutes." });
    expect(BADGES["BADGE.CCCCOMBO"]!.tiers).toEqual([{ rarity: "bronze", title: "C-c-c-Combo", description: "Played [blue]20[/blue] cards in a single turn." }]);
  });

  it.each([
    ["PERFECT", "silver", "Supreme", "Defeated [blue]2[/blue] bosses without losing HP."],
    ["BADGE.PERFECT", "silver", "Supreme", "Defeated [blue]2[/blue] bosses without losing HP."],
    ["ELITE", "platinum", "Elite Hunter", "Killed [blue]3[/blue] or more Elites."],
    ["NOT_A_BADGE", "gold", "NOT_A_BADGE", null],
  ])("%s at %s", (id, rarity, title, description) => {
    expect(describeBadge(id, rarity)).toEqual({ title, description });
  });
});
