import { describe, expect, it } from "vitest";
import { multiRoomPoint, point } from "../testFixtures";
import { expandableKeys, isDeathNode, metEntries, nodeTurns, toggleAll } from "./timeline";

describe("timeline", () => {
  const act = [point("monster", { potion_used: ["POTION.A"] }), point("shop", {}), point("rest_site", { rest_site_choices: ["HEAL"] }), point("elite", null)];

  it("expands only nodes with details", () => {
    expect(expandableKeys(act, 1)).toEqual(["1-0", "1-2"]);
  });

  it("expands all, then collapses all once every key is open", () => {
    const keys = ["0-0", "0-2"];
    const some = toggleAll(new Set(["0-0"]), keys);
    expect([...some].sort()).toEqual(keys);
    expect([...toggleAll(some, keys)]).toEqual([]);
    expect([...toggleAll(new Set(["1-1"]), keys)].sort()).toEqual(["0-0", "0-2", "1-1"]);
  });

  it.each([
    ["a fight names its encounter", point("monster", {}, { model_id: "ENCOUNTER.A", monster_ids: ["M.X"] }), [["ENCOUNTER.A", "monster"]]],
    ["a fight without one, its monsters", point("boss", {}, { monster_ids: ["M.X", "M.Y"] }), [["M.X", "monster"], ["M.Y", "monster"]]],
    ["a ? event names the event", point("unknown", {}, { model_id: "EVENT.E", room_type: "event", monster_ids: ["M.X"] }), [["EVENT.E", "event"]]],
    ["a ? that was a fight names its encounter", point("unknown", {}, { model_id: "ENCOUNTER.SLIMES", room_type: "monster" }), [["ENCOUNTER.SLIMES", "monster"]]],
    [
      "an event that led into a fight names both",
      multiRoomPoint("unknown", {}, [{ model_id: "EVENT.AMBUSH", room_type: "event" }, { model_id: "ENCOUNTER.AMBUSHERS", room_type: "elite", turns_taken: 5 }]),
      [["EVENT.AMBUSH", "event"], ["ENCOUNTER.AMBUSHERS", "monster"]],
    ],
    ["a shop meets nobody", point("shop", {}, { model_id: "SHOP.S" }), []],
  ])("%s", (_, p, met) => {
    expect(metEntries(p).map((e) => [e.id, e.kind])).toEqual(met);
  });

  it("counts the turns of every room of a node", () => {
    expect(nodeTurns(multiRoomPoint("unknown", {}, [{ room_type: "event", turns_taken: 1 }, { room_type: "monster", turns_taken: 5 }]))).toBe(6);
  });

  it("marks the last node of the last act only for a lost run", () => {
    const history = [[point("monster")], [point("monster"), point("boss")]];
    expect(isDeathNode(history, 1, 1, "loss")).toBe(true);
    expect(isDeathNode(history, 1, 1, "win")).toBe(false);
    expect(isDeathNode(history, 1, 0, "loss")).toBe(false);
    expect(isDeathNode(history, 0, 0, "loss")).toBe(false);
  });
});
