import { describe, expect, it } from "vitest";
import type { ActDeathRow, EncounterDamageRow } from "../../types";
import { communityDamage, damageBars, damageKind, damageKindColor, damageKinds, damageName, damageScale, pictureColumnWidth } from "./damageTaken";
import { deathsByAct, differenceTone, shareDifference } from "./deathsByAct";

const damage = (name: string, avg: number | null, extra: Partial<EncounterDamageRow> = {}): EncounterDamageRow => ({
  name,
  encounter_type: "monster",
  avg_damage: avg,
  total_damage: 0,
  encounter_count: 4,
  monster_ids: [],
  ...extra,
});

describe("damage taken", () => {
  it.each([
    ["unknown", "event", "#c084fc"],
    ["monster", "normal", "#d1d5db"],
    ["combat", "combat", "#d1d5db"],
    ["Elite", "elite", "#fbbf24"],
    ["boss", "boss", "#f87171"],
  ])("shows type %s as %s in %s", (type, kind, color) => {
    expect(damageKind(type)).toBe(kind);
    expect(damageKindColor(kind)).toBe(color);
  });

  it("offers each shown kind once, in the order met, and none for rows without a type", () => {
    const rows = [damage("A", 1, { encounter_type: "monster" }), damage("B", 1, { encounter_type: "elite" }), damage("C", 1, { encounter_type: "" }), damage("D", 1, { encounter_type: "normal" })];
    expect(damageKinds(rows)).toEqual(["normal", "elite"]);
  });

  it.each([
    ["ENCOUNTER.JAW_WORM_NORMAL", "Jaw Worm Normal"],
    ["EVENT.THE_MAUSOLEUM", "The Mausoleum"],
    ["Monster.SLIME.SMALL", "Slime Small"],
    ["ENCOUNTER.TWO__LOUSE", "Two Louse"],
  ])("names %s %s when the player's language has no name", (id, name) => {
    expect(damageName(id, {})).toBe(name);
    expect(damageName(id, { [id]: "Localized" })).toBe("Localized");
  });

  it("takes community damage per fight from total damage, else from the average times the fights", () => {
    const community = communityDamage([
      { name: "A", encounter_count: 10, total_damage: 100 },
      { name: "A", encounter_count: "30", avg_damage: 20 },
      { name: "B", encounter_count: 0, total_damage: 50 },
      { encounter_count: 5, total_damage: 5 },
    ]);
    expect(community?.get("A")).toEqual({ value: 17.5, fights: 40 });
    expect(community?.has("B")).toBe(false);
    expect(communityDamage([])).toBeNull();
    expect(communityDamage(undefined)).toBeNull();
  });

  it("compares each row with the community in whole percent, never dividing by nothing", () => {
    const community = communityDamage([
      { name: "A", encounter_count: 1, total_damage: 8 },
      { name: "Z", encounter_count: 1, total_damage: 0 },
    ]);
    const bars = damageBars([damage("A", 10.04), damage("Z", 3), damage("N", null, { total_damage: 9, encounter_count: 2 })], community, {});
    expect(bars.map((b) => [b.id, b.value, b.difference])).toEqual([
      ["A", 10, 25],
      ["Z", 3, null],
      ["N", 4.5, null],
    ]);
  });

  it("narrows the rows to the chosen kinds and scales to the largest figure, at least 1", () => {
    const rows = [damage("A", 5, { encounter_type: "elite" }), damage("B", 12, { encounter_type: "unknown" })];
    expect(damageBars(rows, null, {}, ["event"]).map((b) => b.id)).toEqual(["B"]);
    expect(damageScale(damageBars(rows, communityDamage([{ name: "A", encounter_count: 1, total_damage: 30 }]), {}))).toBe(30);
    expect(damageScale(damageBars([damage("A", 0.2)], null, {}))).toBe(1);
  });

  it("sizes the picture column for the most monsters with pictures, at least 120 pixels", () => {
    const bar = (images: (string | null)[]) => ({ ...damageBars([damage("X", 1)], null, {})[0]!, monsters: images.map((image, i) => ({ id: `M${i}`, image })) });
    expect(pictureColumnWidth([bar(["a", "b"])])).toBe(120);
    expect(pictureColumnWidth([bar(["a", null, "c", "d", "e", "f"])])).toBe(6 * 24 + 5 * 2);
    expect(pictureColumnWidth([bar([null, null, null, null, null, null])])).toBe(120);
  });
});

describe("deaths by act", () => {
  const rows: ActDeathRow[] = [
    { act: "ACT.OVERGROWTH", encounter_type: "boss", count: 2 },
    { act: "ACT.OVERGROWTH", encounter_type: "Elite", count: 1 },
    { act: "ACT.OVERGROWTH", encounter_type: "", count: 1 },
    { act: "ACT.THE_HIVE", encounter_type: "shop", count: 3 },
    { act: "ACT.THE_HIVE", encounter_type: "event", count: 3 },
  ];

  it("stacks each act's deaths by type in the order met, counting any other type as combat", () => {
    const acts = deathsByAct(rows, null, { "ACT.THE_HIVE": "Der Bienenstock" });
    expect(acts.map((a) => [a.label, a.counts, a.total, a.community])).toEqual([
      ["Overgrowth", { boss: 2, elite: 1, combat: 1, event: 0 }, 4, null],
      ["Der Bienenstock", { boss: 0, elite: 0, combat: 3, event: 3 }, 6, null],
    ]);
  });

  it("rescales the community's deaths of each act to the player's total and compares shares", () => {
    const community = [
      { last_act: "ACT.OVERGROWTH", killed_by_type: "boss", death_count: 50 },
      { last_act: "ACT.OVERGROWTH", death_count: 50 },
      { last_act: "ACT.THE_HIVE", killed_by_type: "event", death_count: 100 },
      { last_act: "UNKNOWN", killed_by_type: "boss", death_count: 1000 },
      { last_act: "", killed_by_type: "boss", death_count: 1000 },
    ];
    const [first, second] = deathsByAct(rows, community, {});
    // 10 personal deaths, 200 community deaths: each community death counts 0.05.
    expect(first!.community).toEqual({ boss: 2.5, elite: 0, combat: 2.5, event: 0 });
    expect(second!.community).toEqual({ boss: 0, elite: 0, combat: 0, event: 5 });
    expect(shareDifference(first!, "boss")).toBeCloseTo(50 - 50);
    expect(shareDifference(first!, "elite")).toBeCloseTo(25);
    expect(shareDifference(second!, "event")).toBeCloseTo(-50);
  });

  it("leaves the community out when it has no usable deaths", () => {
    const [first] = deathsByAct(rows, [{ last_act: "UNKNOWN", death_count: 5 }], {});
    expect(first!.community).toBeNull();
    expect(shareDifference(first!, "boss")).toBeNull();
  });

  it.each([
    [0.4, "neutral"],
    [-0.49, "neutral"],
    [0.5, "worse"],
    [-3, "better"],
  ])("tones a share difference of %d as %s", (diff, tone) => {
    expect(differenceTone(diff)).toBe(tone);
  });
});
