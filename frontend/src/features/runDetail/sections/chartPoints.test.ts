import { describe, expect, it } from "vitest";
import { point } from "../testFixtures";
import { actLabel, goldSeries, hpSeries, markerOpacity, pointHeading } from "./chartPoints";

describe("chart points", () => {
  const history = [
    [point("monster", { current_hp: 70, damage_taken: 5 }), point("unknown", null), point("elite", { current_hp: 50 })],
    [point("rest_site", { current_hp: 65, hp_healed: 15, current_gold: 40, gold_spent: 20 }), point("shop", {})],
  ];

  it("gives a node without stats a position but no point or marker", () => {
    const s = hpSeries(history);
    expect(s.points.map((p) => [p.x, p.hp])).toEqual([[0, 70], [2, 50], [3, 65], [4, 50]]);
    expect(s.actBoundaries).toEqual([3]);
    expect(s.markers).toEqual([
      { x: 2, kind: "elite" },
      { x: 3, kind: "rest" },
      { x: 4, kind: "shop" },
    ]);
    expect(goldSeries(history).points[2]).toMatchObject({ gold: 40, spent: 20, actLabel: "Act II", nodeIndex: 0 });
  });

  it("draws nothing for an empty history and records no boundary before the first act", () => {
    expect(hpSeries([]).points).toEqual([]);
    expect(hpSeries([[], [point("monster", {})]]).actBoundaries).toEqual([]);
  });

  it.each([
    [0, "Act I"],
    [3, "Act IV"],
    [4, "Act 5"],
  ])("act %i is %s", (i, label) => {
    expect(actLabel(i)).toBe(label);
  });

  it("heads a tooltip with act, node and type", () => {
    expect(pointHeading({ x: 0, type: "elite", actLabel: "Act II", nodeIndex: 2 })).toBe("Act II — Node 3 (elite)");
    expect(pointHeading({ x: 0, type: "", actLabel: "Act I", nodeIndex: 0 })).toBe("Act I — Node 1");
  });

  it.each([
    ["elite", null, 0.4],
    ["elite", "elite", 0.85],
    ["shop", "elite", 0.08],
  ] as const)("%s lines with %s hovered at %d", (kind, hovered, opacity) => {
    expect(markerOpacity(kind, hovered)).toBe(opacity);
  });
});
