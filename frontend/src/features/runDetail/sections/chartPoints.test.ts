import { describe, expect, it } from "vitest";
import { multiRoomPoint, point } from "../testFixtures";
import type { MapPoint } from "../types";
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

  // Both charts read a "?" point as the timeline's badge and the combats list do: one that
  // turned into a fight, or whose event led into one, is that fight (an elite draws the
  // elite line, a monster none); only a "?" without a fight is an event.
  it.each<[string, MapPoint, string, string | null]>([
    ["a ? that became a monster fight", point("unknown", {}, { model_id: "ENCOUNTER.SLIMES", room_type: "monster" }), "monster", null],
    ["a ? that became an elite fight", point("unknown", {}, { model_id: "ENCOUNTER.NOB_ELITE", room_type: "elite" }), "elite", "elite"],
    ["an event point that became a fight", point("event", {}, { room_type: "monster" }), "monster", null],
    ["a ? event", point("unknown", {}, { model_id: "EVENT.SHRINE", room_type: "event" }), "unknown", "event"],
    [
      "an event that led into a fight",
      multiRoomPoint("unknown", {}, [{ model_id: "EVENT.AMBUSH", room_type: "event" }, { model_id: "ENCOUNTER.AMBUSHERS", room_type: "elite" }]),
      "elite",
      "elite",
    ],
    ["a ? without rooms", point("unknown", {}), "unknown", "event"],
    ["a rest site", point("rest_site", {}, { room_type: "rest_site" }), "rest_site", "rest"],
  ])("reads %s alike in both charts", (_, p, type, kind) => {
    for (const s of [hpSeries([[p]]), goldSeries([[p]])]) {
      expect(s.points.map((q) => q.type)).toEqual([type]);
      expect(s.markers).toEqual(kind ? [{ x: 0, kind }] : []);
    }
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
