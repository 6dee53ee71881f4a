import { describe, expect, it } from "vitest";
import type { AncientActRow, AncientStatRow } from "../../types";
import { ancientActIndex, buildSections, groupByAncient } from "./grouping";

const stat = (ancient_id: string, blessing_id: string, character: string, offered: number, picked: number, wins_when_picked: number): AncientStatRow => ({
  ancient_id,
  blessing_id,
  character,
  offered,
  picked,
  wins_when_picked,
});

const act = (ancient_id: string, act_index: number, encounters?: number): AncientActRow => (encounters === undefined ? { ancient_id, act_index } : { ancient_id, act_index, encounters });

describe("groupByAncient", () => {
  it("adds up each blessing over characters and keeps first-seen order", () => {
    const groups = groupByAncient([
      stat("EVENT.NEOW", "A", "CHARACTER.IRONCLAD", 3, 1, 1),
      stat("EVENT.PAEL", "X", "CHARACTER.SILENT", 2, 2, 0),
      stat("EVENT.NEOW", "B", "CHARACTER.IRONCLAD", 4, 2, 1),
      stat("EVENT.NEOW", "A", "CHARACTER.SILENT", 5, 2, 2),
    ]);
    expect(groups.map((g) => g.ancientId)).toEqual(["EVENT.NEOW", "EVENT.PAEL"]);
    expect(groups[0]!.blessings).toEqual([
      { blessingId: "A", offered: 8, picked: 3, winsWhenPicked: 3 },
      { blessingId: "B", offered: 4, picked: 2, winsWhenPicked: 1 },
    ]);
    expect(groups[0]!.totalOffers).toBe(12);
  });

  it("counts values that are not numbers as nothing", () => {
    const broken = { ...stat("EVENT.NEOW", "A", "CHARACTER.IRONCLAD", 0, 0, 0), offered: null, picked: Number.NaN } as unknown as AncientStatRow;
    const [group] = groupByAncient([broken, stat("EVENT.NEOW", "A", "CHARACTER.SILENT", 2, 1, 1)]);
    expect(group!.blessings[0]).toEqual({ blessingId: "A", offered: 2, picked: 1, winsWhenPicked: 1 });
  });
});

describe("ancientActIndex", () => {
  it.each<[string, AncientActRow[], number | undefined]>([
    ["the act with most encounters", [act("A", 0, 3), act("A", 1, 5)], 1],
    ["the first act on a tie", [act("A", 1, 2), act("A", 0, 2)], 1],
    ["a later row only with strictly more", [act("A", 2, 4), act("A", 0, 3)], 2],
    ["a row without a count outright", [act("A", 0, 9), act("A", 2)], 2],
    ["a counted row after an uncounted one", [act("A", 2), act("A", 1, 1)], 1],
    ["nothing for a row without a usable act", [{ ancient_id: "A", act_index: Number.NaN, encounters: 4 }], undefined],
    ["nothing for an ancient without rows", [act("B", 0, 1)], undefined],
  ])("picks %s", (_, rows, expected) => {
    expect(ancientActIndex(rows).get("A")).toBe(expected);
  });
});

describe("buildSections", () => {
  const stats = [
    stat("EVENT.NEOW", "A", "CHARACTER.IRONCLAD", 2, 1, 0),
    stat("EVENT.OROBAS", "B", "CHARACTER.IRONCLAD", 3, 1, 0),
    stat("EVENT.MYSTERY", "C", "CHARACTER.IRONCLAD", 9, 1, 0),
    stat("EVENT.PAEL", "D", "CHARACTER.IRONCLAD", 7, 1, 0),
    stat("EVENT.TANX", "E", "CHARACTER.IRONCLAD", 1, 1, 0),
  ];
  const acts = [act("EVENT.NEOW", 0, 4), act("EVENT.OROBAS", 0, 1), act("EVENT.OROBAS", 1, 6), act("EVENT.PAEL", 1, 2), act("EVENT.TANX", 0, 3)];

  it("files an ancient met in acts 1 and 2 under the act it was met in most", () => {
    const sections = buildSections(stats, acts);
    const act2 = sections.find((s) => s.actIndex === 1);
    expect(act2?.ancients.map((a) => a.ancientId)).toContain("EVENT.OROBAS");
    expect(sections.find((s) => s.actIndex === 0)?.ancients.map((a) => a.ancientId)).not.toContain("EVENT.OROBAS");
  });

  it("orders acts ascending with unknown act last, and ancients by offers within an act", () => {
    const sections = buildSections(stats, acts);
    expect(sections.map((s) => s.actIndex)).toEqual([0, 1, null]);
    expect(sections.map((s) => s.ancients.map((a) => a.ancientId))).toEqual([["EVENT.NEOW", "EVENT.TANX"], ["EVENT.PAEL", "EVENT.OROBAS"], ["EVENT.MYSTERY"]]);
  });

  it("has no sections without rows", () => {
    expect(buildSections([], acts)).toEqual([]);
  });
});
