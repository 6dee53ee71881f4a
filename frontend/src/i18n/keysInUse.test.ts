import { describe, expect, it } from "vitest";
import { LOCALES } from "./locales";
import { mergeResources } from "./resources";

// The application's own source as text; tests and test fixtures ask for keys of their own.
const SOURCES: Record<string, string> = import.meta.glob(["../**/*.{ts,tsx}", "!../**/*.test.{ts,tsx}", "!../**/*[Ff]ixture*", "!../test/**"], {
  query: "?raw",
  import: "default",
  eager: true,
});

/**
 * Keys built at run time ("prefix" + a value): the scan sees only the prefix, so
 * each one is listed with the keys it can become, and those are checked instead.
 */
const DYNAMIC: Readonly<Record<string, readonly string[]>> = {
  // The age of a run in the history table, by unit.
  "relative_time.": ["now", "m", "h", "d", "w", "mo"].map((u) => `relative_time.${u}`),
  // Map-node badges and run-chart headings, by node type.
  "encounter.": ["boss", "elite", "combat", "shop", "rest", "event", "treasure", "ancient"].map((k) => `encounter.${k}`),
  // Acts I-IV in the run timeline and chart tooltips.
  "common.act_": [1, 2, 3, 4].map((n) => `common.act_${n}`),
  // The notes editor's heading buttons, by level.
  "notes.heading_": [1, 2, 3].map((n) => `notes.heading_${n}`),
  // Rarities in the mention list.
  "tables.rarity_": ["starter", "common", "uncommon", "rare", "ancient", "shop", "event", "unknown"].map((k) => `tables.rarity_${k}`),
};

/**
 * Built keys left to their own features' tests: each picks from a fixed table of
 * its own (tiers, bug types, filter values, privacy sections, column names…).
 */
const UNCHECKED_PREFIXES: ReadonlySet<string> = new Set([
  "auth.",
  "upload_mode.",
  "achievements.title_",
  "achievements.desc_",
  "achievements.tier_",
  "bug_report.type_",
  "filter.",
  "privacy.",
  "run_list.",
  "run_summary.",
  "common.",
  "stats_run.",
  "tables.",
]);

const ui = (code: string) => {
  const data = LOCALES[code]!;
  return { ...mergeResources(data.base, data.extra), achievements: data.achievements } as Record<string, Record<string, string>>;
};

/**
 * Every key the source names: t("group.key"), i18nKey="group.key", and any other
 * quoted "group.key" of a group the interface has (keys handed on to a t() call elsewhere).
 */
function keysAskedFor(): Map<string, string> {
  const groups = new Set(Object.keys(ui("en")));
  const found = new Map<string, string>();
  const called = /\bt\(\s*(["'`])([a-z_]+)\.([A-Za-z0-9_]+)\1|i18nKey=(["'])([a-z_]+)\.([A-Za-z0-9_]+)\4/g;
  const literal = /(["'`])([a-z_]+)\.([A-Za-z0-9_]+)\1/g;
  const dynamic = /`([a-z_]+\.[A-Za-z0-9_]*)\$\{/g;
  for (const [file, text] of Object.entries(SOURCES)) {
    for (const m of text.matchAll(called)) {
      const key = m[2] ? `${m[2]}.${m[3]}` : `${m[5]}.${m[6]}`;
      if (!found.has(key)) found.set(key, file);
    }
    for (const m of text.matchAll(literal)) {
      if (groups.has(m[2]!) && !found.has(`${m[2]}.${m[3]}`)) found.set(`${m[2]}.${m[3]}`, file);
    }
    for (const m of text.matchAll(dynamic)) {
      const prefix = m[1]!;
      if (!groups.has(prefix.split(".")[0]!)) continue;
      const expanded = DYNAMIC[prefix];
      if (!expanded && UNCHECKED_PREFIXES.has(prefix)) continue;
      if (!expanded) found.set(`${prefix}\${…} (a dynamic key missing from the list in this test)`, file);
      else for (const key of expanded) found.set(key, file);
    }
  }
  return found;
}

function has(table: Record<string, Record<string, string>>, key: string): boolean {
  const dot = key.indexOf(".");
  const group = table[key.slice(0, dot)];
  if (!group) return false;
  const name = key.slice(dot + 1);
  // A counted text is asked for by its stem; i18next adds the plural suffix.
  return name in group || `${name}_other` in group;
}

describe("keys the source asks for", () => {
  const asked = keysAskedFor();

  it("finds the source's keys, literal and built", () => {
    expect(asked.size).toBeGreaterThan(300);
    expect(asked.has("navigation.back")).toBe(true);
    expect(asked.has("relative_time.mo")).toBe(true);
  });

  it.each(Object.keys(LOCALES))("%s defines every key the source asks for", (code) => {
    const table = ui(code);
    const missing = [...asked].filter(([key]) => !has(table, key)).map(([key, file]) => `${key} (${file})`);
    expect(missing).toEqual([]);
  });
});
