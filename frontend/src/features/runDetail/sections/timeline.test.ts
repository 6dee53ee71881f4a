import { describe, expect, it } from "vitest";
import { point } from "../testFixtures";
import { expandableKeys, isDeathNode, metEntries, toggleAll } from "./timeline";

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
    [point("monster", {}, { model_id: "ENCOUNTER.A", monster_ids: ["M.X"] }), ["ENCOUNTER.A"]],
    [point("boss", {}, { monster_ids: ["M.X", "M.Y"] }), ["M.X", "M.Y"]],
    [point("unknown", {}, { model_id: "EVENT.E", monster_ids: ["M.X"] }), ["EVENT.E"]],
    [point("shop", {}, { model_id: "SHOP.S" }), []],
  ])("meets %#", (p, ids) => {
    expect(metEntries(p).ids).toEqual(ids);
  });

  it("marks the last node of the last act only for a lost run", () => {
    const history = [[point("monster")], [point("monster"), point("boss")]];
    expect(isDeathNode(history, 1, 1, "loss")).toBe(true);
    expect(isDeathNode(history, 1, 1, "win")).toBe(false);
    expect(isDeathNode(history, 1, 0, "loss")).toBe(false);
    expect(isDeathNode(history, 0, 0, "loss")).toBe(false);
  });
});
