import { afterEach, describe, expect, it } from "vitest";

// Node's modules come in untyped, so the app's type check stays free of Node's globals.
interface Fs {
  existsSync(path: string): boolean;
  mkdtempSync(prefix: string): string;
  mkdirSync(path: string, options?: { recursive: boolean }): void;
  readFileSync(path: string, encoding: "utf8"): string;
  readdirSync(path: string): string[];
  rmSync(path: string, options?: { recursive: boolean; force: boolean }): void;
  writeFileSync(path: string, data: string): void;
}
interface ChildProcess {
  spawnSync(command: string, args: string[], options: { encoding: "utf8" }): { status: number | null; stderr: string };
}
const builtin = (name: string) => import(/* @vite-ignore */ name);
const { existsSync, mkdtempSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync }: Fs = await builtin("node:fs");
const { spawnSync }: ChildProcess = await builtin("node:child_process");
const { dirname, join }: { dirname(path: string): string; join(...parts: string[]): string } = await builtin("node:path");

const FRONTEND = dirname(dirname(dirname(decodeURIComponent(new URL(import.meta.url).pathname))));
const SCRIPT = join(FRONTEND, "scripts/import-game-data.mjs");
const NODE: string = (globalThis as unknown as { process: { execPath: string } }).process.execPath;

let work: string;

function setUp(files: Record<string, unknown>) {
  // Inside the project, where the test runner may import the written modules from.
  mkdirSync(join(FRONTEND, "node_modules/.tmp"), { recursive: true });
  work = mkdtempSync(join(FRONTEND, "node_modules/.tmp/import-"));
  const source = join(work, "source");
  for (const [name, data] of Object.entries(files)) {
    mkdirSync(dirname(join(source, name)), { recursive: true });
    writeFileSync(join(source, name), typeof data === "string" ? data : JSON.stringify(data));
  }
  mkdirSync(source, { recursive: true });
  return { source, modules: join(work, "modules"), public: join(work, "public") };
}

function runImport(dirs: { source: string; modules: string; public: string }) {
  return spawnSync(NODE, [SCRIPT, dirs.source, "--modules", dirs.modules, "--public", dirs.public], { encoding: "utf8" });
}

afterEach(() => {
  if (work) rmSync(work, { recursive: true, force: true });
});

describe("the catalogue import step", () => {
  it("writes typed modules that hold the checked data and drops fields the app does not read", async () => {
    const dirs = setUp({
      "cards.json": {
        "CARD.ABRASIVE": { cost: 1, rarity: "rare", type: "power", color: "silent", vars: { DexterityPower: 1 }, upgrade: { dexterity: "+2", add_innate: 1 }, keywords: ["Sly"], name: "Abrasive", id: 12 },
      },
      "card_overrides.json": { _comment: "fixes", "CARD.ABRASIVE": { vars: { Thorns: 4 } } },
      "special_names.json": { "RELIC.PANDORAS_BOX": "Pandora's Box" },
      "monsters.json": {
        monsters: { AXEBOT: { name: "Axebot", type: "normal", min_hp: 40, max_hp: 44, moves: [{ id: "SLASH", name: "Slash", intent: "attack", damage: { normal: 6, hit_count: 1 } }] } },
        encounters: { AXEBOTS_NORMAL: { room_type: "monster", monster_ids: ["AXEBOT", "AXEBOT"] } },
      },
      "gameNames/fra.json": { "CARD.ABRASIVE": "Abrasif" },
      "cardDescriptions/eng.json": { "CARD.ABRASIVE": { description: "Gain 1 Dexterity.", description_raw: "Gain {DexterityPower:diff()} Dexterity.", lang: "en" } },
    });
    const result = runImport(dirs);
    expect(result.stderr).toBe("");
    expect(result.status).toBe(0);
    expect(readdirSync(dirs.modules).sort()).toEqual(["cardOverrides.ts", "cards.ts", "monsters.ts", "specialNames.ts"]);

    const load = async (name: string) => import(/* @vite-ignore */ join(dirs.modules, name));
    expect((await load("cards.ts")).CARDS).toEqual({
      "CARD.ABRASIVE": { cost: 1, rarity: "rare", type: "power", color: "silent", vars: { DexterityPower: 1 }, upgrade: { dexterity: "+2", add_innate: 1 }, keywords: ["Sly"] },
    });
    expect((await load("cardOverrides.ts")).CARD_OVERRIDES).toEqual({ _comment: "fixes", "CARD.ABRASIVE": { vars: { Thorns: 4 } } });
    expect((await load("specialNames.ts")).SPECIAL_NAMES).toEqual({ "RELIC.PANDORAS_BOX": "Pandora's Box" });
    const { MONSTERS } = await load("monsters.ts");
    expect(MONSTERS.monsters.AXEBOT).toEqual({
      name: "Axebot",
      type: "normal",
      min_hp: 40,
      max_hp: 44,
      min_hp_ascension: null,
      max_hp_ascension: null,
      moves: [{ id: "SLASH", name: "Slash", intent: "attack", damage: { normal: 6, ascension: null, hit_count: 1 }, block: null, heal: null, powers: null }],
    });
    expect(readFileSync(join(dirs.modules, "cards.ts"), "utf8")).toContain('import type { CardEntry } from "../types";');

    expect(JSON.parse(readFileSync(join(dirs.public, "gameNames/fra.json"), "utf8"))).toEqual({ "CARD.ABRASIVE": "Abrasif" });
    expect(JSON.parse(readFileSync(join(dirs.public, "cardDescriptions/eng.json"), "utf8"))).toEqual({
      "CARD.ABRASIVE": { description: "Gain 1 Dexterity.", description_raw: "Gain {DexterityPower:diff()} Dexterity." },
    });
  });

  it.each([
    [{ "cards.json": { "CARD.X": { cost: 1, rarity: "legendary", type: "attack", color: "ironclad" } } }, "cards.json.CARD.X.rarity: must be one of basic"],
    [{ "cards.json": { "CARD.X": { rarity: "rare", type: "attack", color: "ironclad" } } }, 'cards.json.CARD.X: lacks "cost"'],
    [{ "relics.json": { "CARD.X": { description: "", rarity: "common relic", pool: "shared" } } }, "relics.json.CARD.X: is not a RELIC. id"],
    [{ "relic_registry.json": { "RELIC.X": { rarity: "common", pool: "shared", since: 104 } } }, "relic_registry.json.RELIC.X.since: must be a text"],
    [{ "potion_rarities.json": "{ not json" }, "potion_rarities.json: is not valid JSON"],
    [{ "powers.json": '{ "__proto__": { "type": "buff", "stack_type": "none" } }' }, '"__proto__" is not allowed'],
    [{ "gameNames/french.json": {} }, "gameNames/french.json: is not named after a language file code"],
    [{ "powerNames/eng.json": { STRENGTH: 3 } }, "powerNames/eng.json.STRENGTH: must be a text"],
  ])("refuses bad input with a message naming the place (%#) and writes nothing, not even the valid files", (files, message) => {
    const dirs = setUp({ "special_names.json": { "RELIC.PANDORAS_BOX": "Pandora's Box" }, ...files });
    const result = runImport(dirs);
    expect(result.status).toBe(1);
    expect(result.stderr).toContain(message);
    expect(existsSync(dirs.modules)).toBe(false);
    expect(existsSync(dirs.public)).toBe(false);
  });

  it("refuses a folder without any catalogue file", () => {
    const dirs = setUp({ "notes.txt": "nothing to import" });
    const result = runImport(dirs);
    expect(result.status).toBe(1);
    expect(result.stderr).toContain("holds none of the catalogue files");
  });

  it("ships a readable English file for every language set", () => {
    for (const set of ["gameNames", "betaExtras", "powerNames", "cardDescriptions"]) {
      const data: unknown = JSON.parse(readFileSync(join(FRONTEND, "public/gameData", set, "eng.json"), "utf8"));
      expect(typeof data === "object" && data !== null && !Array.isArray(data), set).toBe(true);
    }
  });
});
