#!/usr/bin/env node
/**
 * Imports the game's catalogue into the frontend.
 *
 * The source tree carries only the catalogue entries the app names itself; a packager who
 * holds an export of the game's data runs this script once to fill in the rest:
 *
 *   node scripts/import-game-data.mjs <source folder> [--modules <dir>] [--public <dir>]
 *
 *   --modules  where the typed table modules go (default src/gameData/data)
 *   --public   where the per-language files go (default public/gameData)
 *
 * Every file of the source folder is optional; a file that is absent leaves the module it
 * would write untouched. Nothing is written unless every file present is valid.
 *
 *   cards.json            { "CARD.ABRASIVE": { cost, rarity, type, color, target, description,
 *                           description_raw, vars, upgrade, keywords, powers_applied, image_url,
 *                           damage?, block?, hit_count?, fullArt? } }
 *   card_overrides.json   { "CARD.X": { any card fields }, "_comment": "..." }
 *   card_registry.json    { "CARD.X": { type, color, name?, typeVariants?, since?, until?, renamedTo? } }
 *   relics.json           { "RELIC.X": { description, rarity, pool, flavor?, image_url? } }
 *   relic_registry.json   { "RELIC.X": { rarity, pool, name?, since?, until?, renamedTo? } }
 *   potions.json          { "POTION.X": { rarity, description, pool } }
 *   potion_rarities.json  { "POTION.X": "common" }
 *   events.json           { "EVENT.X": { name? } }
 *   special_names.json    { "RELIC.X": "Display Name" }
 *   monsters.json         { "monsters": { "AXEBOT": { name, type, min_hp, max_hp, min_hp_ascension,
 *                           max_hp_ascension, moves: [{ id, name, intent, damage, block, heal, powers }],
 *                           image_url? } }, "encounters": { "AXEBOTS_NORMAL": { room_type, monster_ids } } }
 *   beta_data.json        { "cards": {...}, "relics": {...}, "potions": {...}, "monsters": {...},
 *                           "encounters": {...}, "powers": {...} }   (entries shaped as above)
 *   powers.json           { "STRENGTH": { type, stack_type, image_url? } }
 *
 * Language files, one per language named by its file code (eng, fra, deu, spa, ita, jpn, kor, pol,
 * ptb, rus, tha, tur, zhs), are checked and copied into the public folder:
 *
 *   gameNames/<code>.json         { "CARD.ABRASIVE": "Abrasive", ... }
 *   betaExtras/<code>.json        names of the beta-only entities, same shape
 *   powerNames/<code>.json        { "STRENGTH": "Strength", ... }
 *   cardDescriptions/<code>.json  { "CARD.X": { "description": "...", "description_raw": "..." } }
 *
 * Fields the app does not read are dropped, so the typed modules keep compiling whatever else
 * the export carries.
 */
import { existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const FRONTEND = resolve(dirname(fileURLToPath(import.meta.url)), "..");

const CARD_TYPES = ["attack", "skill", "power", "status", "curse", "quest"];
const CARD_RARITIES = ["basic", "common", "uncommon", "rare", "ancient", "event", "token", "status", "curse", "quest"];
const CARD_TARGETS = ["self", "anyenemy", "allenemies", "randomenemy", "anyally", "allallies", "none"];
const RELIC_RARITIES = ["starter", "common", "uncommon", "rare", "ancient", "shop", "event", "none"];
const POTION_RARITIES = ["common", "uncommon", "rare", "event", "token"];
const MONSTER_TYPES = ["normal", "elite", "boss"];
const ROOM_TYPES = ["monster", "elite", "boss"];
const FILE_CODES = ["eng", "fra", "deu", "spa", "ita", "jpn", "kor", "pol", "ptb", "rus", "tha", "tur", "zhs"];
const LANGUAGE_SETS = ["gameNames", "betaExtras", "powerNames", "cardDescriptions"];

class InvalidData extends Error {}

const fail = (where, message) => {
  throw new InvalidData(`${where}: ${message}`);
};
const isObject = (v) => typeof v === "object" && v !== null && !Array.isArray(v);

// ---- field checks: each returns the value to keep, or fails with where it went wrong ----

const text = (v, where) => (typeof v === "string" ? v : fail(where, "must be a text"));
const number = (v, where) => (typeof v === "number" && Number.isFinite(v) ? v : fail(where, "must be a number"));
const nullableNumber = (v, where) => (v === null || v === undefined ? null : number(v, where));
const oneOf = (choices) => (v, where) => (choices.includes(v) ? v : fail(where, `must be one of ${choices.join(", ")}`));
const list = (item) => (v, where) => (Array.isArray(v) ? v.map((x, i) => item(x, `${where}[${i}]`)) : fail(where, "must be a list"));
const map = (value) => (v, where) => {
  if (!isObject(v)) fail(where, "must be an object");
  const out = {};
  for (const [key, x] of Object.entries(v)) {
    if (key === "__proto__") fail(where, 'the key "__proto__" is not allowed');
    out[key] = value(x, `${where}.${key}`);
  }
  return out;
};
const cost = (v, where) =>
  v === "X" || v === "*" || (Number.isInteger(v) && v >= -1) ? v : fail(where, 'must be an integer of -1 or more, "X" or "*"');
const flag = (v, where) => (typeof v === "boolean" ? v : fail(where, "must be true or false"));
const textOrNumber = (v, where) => (typeof v === "string" || typeof v === "number" ? v : fail(where, "must be a text or a number"));

/** An object check from field rules; a rule name ending in "?" marks an optional field. */
const record = (rules) => (v, where) => {
  if (!isObject(v)) fail(where, "must be an object");
  const out = {};
  for (const [name, rule] of Object.entries(rules)) {
    const optional = name.endsWith("?");
    const field = optional ? name.slice(0, -1) : name;
    if (v[field] === undefined) {
      if (!optional) fail(where, `lacks "${field}"`);
      continue;
    }
    out[field] = rule(v[field], `${where}.${field}`);
  }
  return out;
};
const nullable = (rule) => (v, where) => (v === null || v === undefined ? null : rule(v, where));

const cardFields = {
  cost,
  rarity: oneOf(CARD_RARITIES),
  type: oneOf(CARD_TYPES),
  color: text,
  "target?": oneOf(CARD_TARGETS),
  "description?": text,
  "description_raw?": text,
  "vars?": map(number),
  "upgrade?": map(textOrNumber),
  "keywords?": list(text),
  "powers_applied?": list(record({ power: text, power_key: text, amount: number })),
  "image_url?": text,
  "damage?": number,
  "block?": number,
  "hit_count?": number,
  "fullArt?": flag,
};
const card = record(cardFields);
const cardOverride = record(Object.fromEntries(Object.entries(cardFields).map(([k, rule]) => [k.endsWith("?") ? k : `${k}?`, rule])));
const gate = { "since?": text, "until?": text, "renamedTo?": text };
const cardRegistryEntry = record({ type: oneOf(CARD_TYPES), color: text, "name?": text, "typeVariants?": list(oneOf(CARD_TYPES)), ...gate });
const relic = record({ description: text, rarity: text, pool: text, "flavor?": text, "image_url?": text });
const relicRegistryEntry = record({ rarity: oneOf(RELIC_RARITIES), pool: text, "name?": text, ...gate });
const potion = record({ rarity: oneOf(POTION_RARITIES), description: text, pool: text });
const event = record({ "name?": text });

const damage = (v, where) => {
  const kept = record({ normal: number, hit_count: number })(v, where);
  kept.ascension = nullableNumber(v.ascension, `${where}.ascension`);
  return kept;
};
const move = (v, where) => {
  const kept = record({ id: text, name: text, intent: text })(v, where);
  kept.damage = nullable(damage)(v.damage, `${where}.damage`);
  kept.block = nullableNumber(v.block, `${where}.block`);
  kept.heal = nullableNumber(v.heal, `${where}.heal`);
  kept.powers = nullable(list(record({ power_id: text, target: text, amount: number })))(v.powers, `${where}.powers`);
  return kept;
};
const monster = (v, where) => {
  const kept = record({ name: text, type: oneOf(MONSTER_TYPES), min_hp: number, max_hp: number, moves: list(move), "image_url?": text })(v, where);
  kept.min_hp_ascension = nullableNumber(v.min_hp_ascension, `${where}.min_hp_ascension`);
  kept.max_hp_ascension = nullableNumber(v.max_hp_ascension, `${where}.max_hp_ascension`);
  return kept;
};
const encounter = record({ room_type: oneOf(ROOM_TYPES), monster_ids: list(text) });
const power = record({ type: oneOf(["buff", "debuff"]), stack_type: oneOf(["counter", "single", "none"]), "image_url?": text });

/** Ids of a kind must carry it, so a table from the wrong file is caught. */
const keyed = (kind, value) => (v, where) => {
  const out = map(value)(v, where);
  for (const key of Object.keys(out)) if (!key.startsWith(kind)) fail(`${where}.${key}`, `is not a ${kind} id`);
  return out;
};
const overrides = (v, where) => {
  const out = map((x) => x)(v, where);
  for (const [key, x] of Object.entries(out)) out[key] = key.startsWith("_") ? String(x) : cardOverride(x, `${where}.${key}`);
  return out;
};

const TABLES = [
  { file: "cards.json", module: "cards.ts", name: "CARDS", type: "CardEntry", annotation: "Readonly<Record<string, CardEntry>>", check: keyed("CARD.", card) },
  { file: "card_overrides.json", module: "cardOverrides.ts", name: "CARD_OVERRIDES", type: "CardOverrideTable", annotation: "CardOverrideTable", check: overrides },
  {
    file: "card_registry.json",
    module: "cardRegistry.ts",
    name: "CARD_REGISTRY",
    type: "CardRegistryEntry",
    annotation: "Readonly<Record<string, CardRegistryEntry>>",
    check: keyed("CARD.", cardRegistryEntry),
  },
  { file: "relics.json", module: "relics.ts", name: "RELICS", type: "RelicEntry", annotation: "Readonly<Record<string, RelicEntry>>", check: keyed("RELIC.", relic) },
  {
    file: "relic_registry.json",
    module: "relicRegistry.ts",
    name: "RELIC_REGISTRY",
    type: "RelicRegistryEntry",
    annotation: "Readonly<Record<string, RelicRegistryEntry>>",
    check: keyed("RELIC.", relicRegistryEntry),
  },
  { file: "potions.json", module: "potions.ts", name: "POTIONS", type: "PotionEntry", annotation: "Readonly<Record<string, PotionEntry>>", check: keyed("POTION.", potion) },
  {
    file: "potion_rarities.json",
    module: "potionRarities.ts",
    name: "POTION_RARITIES",
    type: "PotionRarity",
    annotation: "Readonly<Record<string, PotionRarity>>",
    check: keyed("POTION.", oneOf(POTION_RARITIES)),
  },
  { file: "events.json", module: "events.ts", name: "EVENTS", type: "EventEntry", annotation: "Readonly<Record<string, EventEntry>>", check: keyed("EVENT.", event) },
  { file: "special_names.json", module: "specialNames.ts", name: "SPECIAL_NAMES", type: null, annotation: "Readonly<Record<string, string>>", check: map(text) },
  {
    file: "monsters.json",
    module: "monsters.ts",
    name: "MONSTERS",
    type: "MonsterTables",
    annotation: "MonsterTables",
    check: (v, where) => record({ monsters: map(monster), encounters: map(encounter) })(v, where),
  },
  {
    file: "beta_data.json",
    module: "betaData.ts",
    name: "BETA_DATA",
    type: "BetaData",
    annotation: "BetaData",
    check: record({
      "cards?": keyed("CARD.", card),
      "relics?": keyed("RELIC.", relic),
      "potions?": keyed("POTION.", potion),
      "monsters?": map(monster),
      "encounters?": map(encounter),
      "powers?": map(power),
    }),
  },
  { file: "powers.json", module: "powers.ts", name: "POWERS", type: "PowerEntry", annotation: "Readonly<Record<string, PowerEntry>>", check: map(power) },
];

const LANGUAGE_CHECKS = {
  gameNames: map(text),
  betaExtras: map(text),
  powerNames: map(text),
  cardDescriptions: map(record({ "description?": text, "description_raw?": text })),
};

function readJson(path, where) {
  let source;
  try {
    source = readFileSync(path, "utf8");
  } catch (error) {
    fail(where, `cannot be read (${error.message})`);
  }
  try {
    return JSON.parse(source);
  } catch (error) {
    fail(where, `is not valid JSON (${error.message})`);
  }
}

function moduleText(table, data) {
  const typeImport = table.type ? `import type { ${table.type} } from "../types";\n\n` : "\n";
  return (
    `// Written by scripts/import-game-data.mjs from ${table.file}; re-run the script instead of editing.\n` +
    typeImport +
    `export const ${table.name}: ${table.annotation} = ${JSON.stringify(data, null, 2)};\n`
  );
}

function parseArguments(argv) {
  const options = { source: null, modules: join(FRONTEND, "src/gameData/data"), public: join(FRONTEND, "public/gameData") };
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    if (arg === "--modules" || arg === "--public") {
      if (argv[i + 1] === undefined) throw new InvalidData(`${arg} needs a folder`);
      options[arg.slice(2)] = resolve(argv[++i]);
    } else if (arg.startsWith("-")) {
      throw new InvalidData(`unknown option ${arg}`);
    } else if (options.source === null) {
      options.source = resolve(arg);
    } else {
      throw new InvalidData(`unexpected argument ${arg}`);
    }
  }
  if (options.source === null) throw new InvalidData("usage: node scripts/import-game-data.mjs <source folder> [--modules <dir>] [--public <dir>]");
  if (!existsSync(options.source)) throw new InvalidData(`the source folder ${options.source} does not exist`);
  return options;
}

function main() {
  const options = parseArguments(process.argv.slice(2));
  const writes = [];
  for (const table of TABLES) {
    const path = join(options.source, table.file);
    if (!existsSync(path)) continue;
    const data = table.check(readJson(path, table.file), table.file);
    writes.push({ path: join(options.modules, table.module), content: moduleText(table, data), label: `${table.name} (${Object.keys(data).length} entries)` });
  }
  for (const set of LANGUAGE_SETS) {
    const folder = join(options.source, set);
    if (!existsSync(folder)) continue;
    for (const name of readdirSync(folder).sort()) {
      const where = `${set}/${name}`;
      const code = name.replace(/\.json$/, "");
      if (!name.endsWith(".json") || !FILE_CODES.includes(code)) fail(where, `is not named after a language file code (${FILE_CODES.join(", ")})`);
      const data = LANGUAGE_CHECKS[set](readJson(join(folder, name), where), where);
      writes.push({ path: join(options.public, set, name), content: JSON.stringify(data), label: `${where} (${Object.keys(data).length} keys)` });
    }
  }
  if (writes.length === 0) throw new InvalidData(`${options.source} holds none of the catalogue files`);
  for (const write of writes) {
    mkdirSync(dirname(write.path), { recursive: true });
    writeFileSync(write.path, write.content);
    console.log(`wrote ${write.label}`);
  }
}

try {
  main();
} catch (error) {
  if (!(error instanceof InvalidData)) throw error;
  console.error(`import-game-data: ${error.message}`);
  process.exit(1);
}
