/** Fills a card's text template with its numbers, for the base or the upgraded card. */

export type VarMap = Readonly<Record<string, number | string>>;

export interface ChangedRange {
  start: number;
  end: number;
}

export interface TemplateOptions {
  /** The card type that picks the branch of a choose form; "attack" when unset. */
  cardType?: string | null;
  /** Wraps upgrade-only text in U+0001 and U+0002 so its place can be found afterwards. */
  _markUpgradedText?: boolean;
}

export interface RenderedDescription {
  text: string;
  changedRanges: ChangedRange[];
}

const MARK_START = "\u0001";
const MARK_END = "\u0002";

const stripPower = (s: string) => s.toLowerCase().replace(/power$/, "");

/**
 * Template names and data keys disagree in case and suffix ("DexterityPower" against
 * "dexterity", "CalculatedDamage" against "damage"), so a name is tried ever more loosely.
 */
export function lookupCardVar<T extends number | string>(map: Readonly<Record<string, T>> | null | undefined, name: string): T | null {
  if (!map) return null;
  if (Object.hasOwn(map, name)) return map[name] as T;
  const keys = Object.keys(map);
  const lower = name.toLowerCase();
  const found =
    keys.find((k) => k.toLowerCase() === lower) ??
    keys.find((k) => stripPower(k) === stripPower(name)) ??
    keys.find((k) => {
      const key = k.toLowerCase();
      return key.endsWith(lower) || lower.endsWith(key);
    });
  return found === undefined ? null : (map[found] as T);
}

/** A signed text is a change to the base; anything else replaces it (as an upgraded cost does). */
export function applyUpgradeDelta(base: number | string, upgrade: number | string): number {
  const text = String(upgrade).trim();
  if (text.startsWith("+") || text.startsWith("-")) return Number(base) + Number(text);
  return Number(text);
}

function numeric(value: number | string | null): number | null {
  if (value === null) return null;
  const n = Number(value);
  return Number.isFinite(n) ? n : null;
}

function valueResolver(vars: VarMap | null | undefined, upgrade: VarMap | null | undefined, upgraded: boolean) {
  return (name: string): number | null => {
    const base = numeric(lookupCardVar(vars, name));
    if (base === null) return null;
    if (!upgraded || !upgrade) return base;
    const change = lookupCardVar(upgrade, name);
    return change === null ? base : applyUpgradeDelta(base, change);
  };
}

/** The end (exclusive) of the brace group opened at `open`, or -1 when it never closes. */
function matchingBrace(text: string, open: number): number {
  let depth = 0;
  for (let i = open; i < text.length; i++) {
    if (text[i] === "{") depth++;
    else if (text[i] === "}" && --depth === 0) return i + 1;
  }
  return -1;
}

/** Branches split at "|" on the first nesting level, from `from` to the brace closing depth one. */
function splitBranches(text: string, from: number): { branches: string[]; end: number } | null {
  const branches: string[] = [];
  let depth = 1;
  let last = from;
  for (let i = from; i < text.length; i++) {
    const c = text[i];
    if (c === "{") depth++;
    else if (c === "}") {
      if (--depth === 0) {
        branches.push(text.slice(last, i));
        return { branches, end: i + 1 };
      }
    } else if (c === "|" && depth === 1) {
      branches.push(text.slice(last, i));
      last = i + 1;
    }
  }
  return null;
}

function resolveChooseForms(text: string, cardType: string): string {
  const wanted = cardType.toLowerCase();
  let from = 0;
  for (;;) {
    const at = text.indexOf(":choose(", from);
    if (at < 0) return text;
    const start = text.lastIndexOf("{", at);
    const optionsEnd = text.indexOf("):", at);
    if (optionsEnd < 0) return text;
    if (start < 0) {
      from = at + 1;
      continue;
    }
    const options = text.slice(at + ":choose(".length, optionsEnd).split("|");
    const split = splitBranches(text, optionsEnd + 2);
    if (!split) return text;
    const index = Math.max(0, options.findIndex((o) => o.trim().toLowerCase() === wanted));
    const branch = split.branches[index] ?? split.branches[0] ?? "";
    text = text.slice(0, start) + branch + text.slice(split.end);
    // Rescan the chosen branch: it may hold a choose form of its own. The text shrinks each time.
    from = start;
  }
}

function removeFunctionForms(text: string): string {
  const form = /\{\w+:/g;
  let out = "";
  let last = 0;
  for (let m = form.exec(text); m; m = form.exec(text)) {
    const end = matchingBrace(text, m.index);
    if (end < 0) break;
    out += text.slice(last, m.index);
    last = end;
    form.lastIndex = end;
  }
  return out + text.slice(last);
}

const ICON_TOKEN = /^\[(energy|star):\d+\]$/;

function removeMarkupTags(text: string): string {
  return text.replace(/\[\/?\w+(?::\d+)?\]/g, (tag) => (ICON_TOKEN.test(tag) ? tag : ""));
}

/** The card's text for display: numbers filled in, functions resolved, markup gone except icon tokens. */
export function renderCardTemplate(
  template: string | null | undefined,
  vars: VarMap | null | undefined,
  upgrade: VarMap | null | undefined,
  upgraded: boolean,
  options: TemplateOptions = {},
): string | null {
  if (!template) return null;
  const valueOf = valueResolver(vars, upgrade, upgraded);
  let text = template.replace(/\{IfUpgraded:show:([^|}]*)\|([^}]*)\}/gi, (_, a: string, b: string) => {
    if (!upgraded) return b;
    return options._markUpgradedText ? MARK_START + a + MARK_END : a;
  });
  if (vars) {
    text = text.replace(/\{(\w+):plural:([^|}]*)\|([^}]*)\}/g, (form, name: string, one: string, many: string) => {
      const value = valueOf(name);
      return value === null ? form : value === 1 ? one : many;
    });
    text = text.replace(/\{(\w+)(?::diff\(\))?\}/g, (form, name: string) => {
      const value = valueOf(name);
      return value === null ? form : String(value);
    });
  }
  for (const kind of ["energy", "star"] as const) {
    const form = new RegExp(`\\{(\\w+):${kind}Icons\\((\\d*)\\)\\}`, "g");
    text = text.replace(form, (_, name: string, n: string) => `[${kind}:${n !== "" ? Number(n) : (valueOf(name) ?? 1)}]`);
  }
  text = resolveChooseForms(text, options.cardType || "attack");
  text = removeFunctionForms(text);
  return removeMarkupTags(text).trim();
}

/** Positions of marked stretches in the text with the markers removed and the ends trimmed. */
function markedRanges(marked: string): ChangedRange[] {
  const ranges: ChangedRange[] = [];
  let plain = "";
  let open = -1;
  for (const c of marked) {
    if (c === MARK_START) open = plain.length;
    else if (c === MARK_END) {
      if (open >= 0) ranges.push({ start: open, end: plain.length });
      open = -1;
    } else plain += c;
  }
  const lead = plain.length - plain.trimStart().length;
  const length = plain.trim().length;
  return ranges
    .map((r) => ({ start: Math.max(0, r.start - lead), end: Math.min(length, r.end - lead) }))
    .filter((r) => r.end > r.start);
}

function digitRuns(text: string): { start: number; end: number; value: string }[] {
  return [...text.matchAll(/\d+/g)].map((m) => ({ start: m.index, end: m.index + m[0].length, value: m[0] }));
}

/** The text and which parts of it an upgrade changed: upgrade-only text and every number that moved. */
export function renderCardDescription(
  template: string | null | undefined,
  vars: VarMap | null | undefined,
  upgrade: VarMap | null | undefined,
  upgraded: boolean,
  options: TemplateOptions = {},
): RenderedDescription {
  const text = renderCardTemplate(template, vars, upgrade, upgraded, options) ?? "";
  const changedRanges: ChangedRange[] = [];
  if (text === "" || !upgraded) return { text, changedRanges };
  changedRanges.push(...markedRanges(renderCardTemplate(template, vars, upgrade, true, { ...options, _markUpgradedText: true }) ?? ""));
  if (upgrade) {
    const base = renderCardTemplate(template, vars, upgrade, false, options) ?? "";
    if (base !== text) {
      const before = digitRuns(base);
      digitRuns(text).forEach((run, i) => {
        const partner = before[i];
        if (partner && Number(partner.value) !== Number(run.value)) changedRanges.push({ start: run.start, end: run.end });
      });
    }
  }
  return { text, changedRanges };
}
