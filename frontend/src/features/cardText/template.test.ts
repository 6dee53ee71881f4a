import { describe, expect, it } from "vitest";
import { applyUpgradeDelta, lookupCardVar, renderCardDescription, renderCardTemplate, type VarMap } from "./template";

const changed = (r: { text: string; changedRanges: { start: number; end: number }[] }) =>
  r.changedRanges.map(({ start, end }) => r.text.slice(start, end));

describe("lookupCardVar", () => {
  const map = { damage: 6, Block: 5, dexterity: 1, MagicNumber: 2 };
  it.each([
    ["damage", 6],
    ["block", 5], // case ignored
    ["DexterityPower", 1], // trailing "power" dropped on both sides
    ["CalculatedDamage", 6], // one name ends with the other
    ["Number", 2],
    ["Strength", null],
  ])("%s -> %s", (name, value) => expect(lookupCardVar(map, name)).toBe(value));

  it("prefers an exact key over a looser one and answers null without a map", () => {
    expect(lookupCardVar({ damage: 1, Damage: 2 }, "Damage")).toBe(2);
    expect(lookupCardVar(null, "Damage")).toBeNull();
  });
});

describe("applyUpgradeDelta", () => {
  it.each([
    [6, "+3", 9],
    [2, "-1", 1],
    [1, 0, 0], // an upgraded cost replaces the base
    [3, "2", 2],
  ] as const)("%s with %s gives %s", (base, change, result) => expect(applyUpgradeDelta(base, change)).toBe(result));
});

describe("renderCardTemplate", () => {
  const dex = "Gain {DexterityPower:diff()} [gold]Dexterity[/gold].";
  const plural = "Gain {Accelerant} {Accelerant:plural:time|times}.";
  const energy = "Gain {Energy:energyIcons()}.";

  it.each<[string, string, VarMap | null, VarMap | null, boolean, string]>([
    ["value form", dex, { DexterityPower: 1 }, { dexterity: "+2" }, false, "Gain 1 Dexterity."],
    ["upgraded value form", dex, { DexterityPower: 1 }, { dexterity: "+2" }, true, "Gain 3 Dexterity."],
    ["plural, one", plural, { Accelerant: 1 }, { accelerant: "+1" }, false, "Gain 1 time."],
    ["plural, upgraded to many", plural, { Accelerant: 1 }, { accelerant: "+1" }, true, "Gain 2 times."],
    ["plural, upgrade silent on it", plural, { Accelerant: 1 }, { damage: "+3" }, true, "Gain 1 time."],
    ["plural without upgrade data", plural, { Accelerant: 1 }, null, true, "Gain 1 time."],
    ["energy from variable", energy, { Energy: 2 }, null, false, "Gain [energy:2]."],
    ["energy upgraded", energy, { Energy: 2 }, { energy: "+1" }, true, "Gain [energy:3]."],
    ["energy with a fixed count", "Gain {X:energyIcons(2)}.", { X: 5 }, null, false, "Gain [energy:2]."],
    ["energy without variables", energy, null, null, false, "Gain [energy:1]."],
    ["stars", "Gain {Stars:starIcons()}.", { Stars: 3 }, null, false, "Gain [star:3]."],
    ["IfUpgraded, base", "Draw {IfUpgraded:show:ALL cards|a card}.", null, null, false, "Draw a card."],
    ["IfUpgraded, upgraded", "Draw {ifupgraded:SHOW:ALL cards|a card}.", null, null, true, "Draw ALL cards."],
    ["leftover function removed", "Deal 5 damage.{InCombat:\nHit {X} times{Y:cond()}.|}", { X: 2 }, null, false, "Deal 5 damage."],
    ["missing value stays", "Deal {Missing} damage.", { Damage: 3 }, null, false, "Deal {Missing} damage."],
    ["missing plural goes with the function forms", "Hit{Missing:plural:a|b}.", { Damage: 3 }, null, false, "Hit."],
    ["no variables at all", "Deal {Damage} damage.", null, null, false, "Deal {Damage} damage."],
    ["tags removed, icons kept", "[b]Gain[/b] [energy:2] [blue]now[/blue][star:1]", null, null, false, "Gain [energy:2] now[star:1]"],
  ])("%s", (_, template, vars, upgrade, upgraded, text) => {
    expect(renderCardTemplate(template, vars, upgrade, upgraded)).toBe(text);
  });

  it("answers null for an empty template", () => {
    expect(renderCardTemplate("", { A: 1 }, null, false)).toBeNull();
    expect(renderCardTemplate(null, null, null, false)).toBeNull();
  });

  describe("choose forms", () => {
    const t = "{T:choose(Attack|Skill|Power):Deal {Damage}.|Gain {Block} [gold]Block[/gold].|Grow.}";
    const vars = { Damage: 7, Block: 5 };
    it.each([
      [undefined, "Deal 7."],
      ["skill", "Gain 5 Block."],
      ["POWER", "Grow."],
      ["curse", "Deal 7."], // a type not listed takes the first branch
    ])("card type %s", (cardType, text) => expect(renderCardTemplate(t, vars, null, false, { cardType })).toBe(text));

    it("keeps nested forms inside a branch and resolves a nested choose", () => {
      const nested = "A{T:choose(attack|skill):x{U:other(1|2)}y|{V:choose(skill|attack):in|out}} B";
      expect(renderCardTemplate(nested, {}, null, false, { cardType: "attack" })).toBe("Axy B");
      expect(renderCardTemplate(nested, {}, null, false, { cardType: "skill" })).toBe("Ain B");
    });

    it("leaves an unterminated form to the removal step without looping", () => {
      expect(renderCardTemplate("ok {T:choose(a|b):x|y", {}, null, false)).toBe("ok {T:choose(a|b):x|y");
    });
  });
});

describe("renderCardDescription", () => {
  it("marks a number the upgrade changed", () => {
    const r = renderCardDescription("Gain {DexterityPower:diff()} [gold]Dexterity[/gold].", { DexterityPower: 1 }, { dexterity: "+2" }, true);
    expect(r.text).toBe("Gain 3 Dexterity.");
    expect(r.changedRanges).toEqual([{ start: 5, end: 6 }]);
  });

  it("marks upgrade-only text at its place in the trimmed text", () => {
    const r = renderCardDescription("  {IfUpgraded:show:ALL cards|a card} drawn.", null, null, true);
    expect(r.text).toBe("ALL cards drawn.");
    expect(changed(r)).toEqual(["ALL cards"]);
  });

  it("counts an icon's count as changed and leaves unchanged numbers alone", () => {
    const r = renderCardDescription("Deal {Damage} damage. Gain {Energy:energyIcons()}.", { Damage: 6, Energy: 2 }, { energy: "+1" }, true);
    expect(r.text).toBe("Deal 6 damage. Gain [energy:3].");
    expect(changed(r)).toEqual(["3"]);
  });

  it("marks nothing on a base card or an upgrade that changes nothing", () => {
    expect(renderCardDescription("Deal {Damage}.", { Damage: 6 }, { damage: "+3" }, false).changedRanges).toEqual([]);
    expect(renderCardDescription("Deal {Damage}.", { Damage: 6 }, { block: "+3" }, true).changedRanges).toEqual([]);
    expect(renderCardDescription("", { Damage: 6 }, { damage: "+3" }, true)).toEqual({ text: "", changedRanges: [] });
  });
});
