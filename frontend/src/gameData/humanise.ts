/** Kinds stripped from an id before it is turned into words; the longer "EVENT_OPTION." precedes "EVENT.". */
const KIND_PREFIXES = [
  "CARD.",
  "RELIC.",
  "CHARACTER.",
  "ACT.",
  "ENCOUNTER.",
  "EVENT_OPTION.",
  "EVENT.",
  "POTION.",
  "MONSTER.",
  "Monster.",
  "ENCHANTMENT.",
  "MODIFIER.",
];

/** "_" to blanks, lower case, and every word capitalised; an apostrophe starts a new word. */
export function titleCase(text: string): string {
  return text
    .replace(/_/g, " ")
    .toLowerCase()
    .replace(/(^|[^\p{L}\p{N}_])([\p{L}\p{N}])/gu, (_, before: string, first: string) => before + first.toUpperCase());
}

/** An English name made from an id: "RELIC.BURNING_BLOOD" gives "Burning Blood". */
export function humaniseId(id: string): string {
  let rest = id;
  const kind = KIND_PREFIXES.find((prefix) => rest.startsWith(prefix));
  if (kind) rest = rest.slice(kind.length);
  const lastDot = rest.lastIndexOf(".");
  if (lastDot >= 0) rest = rest.slice(lastDot + 1);
  return titleCase(rest);
}

const OPTION_TITLE = /\.options\.([^.]+)\.title$/i;
const STRUCTURAL_PARTS = new Set(["pages", "options", "title", "INITIAL"]);

/** A readable title for one of the game's event option text keys. */
export function formatEventOptionTitle(key: string | null | undefined): string {
  if (!key) return "Unknown";
  const option = OPTION_TITLE.exec(key);
  if (option) return titleCase(option[1]!);
  const part = key.split(".").find((p) => p.length > 1 && !STRUCTURAL_PARTS.has(p));
  return part === undefined ? key : titleCase(part);
}

/** "NEOW.pages.INITIAL.options.GIFT.title" gives "EVENT_OPTION.NEOW.GIFT"; any other shape gives null. */
export function toEventOptionKey(key: string | null | undefined): string | null {
  if (!key) return null;
  const parts = key.split(".");
  if (parts.length !== 6) return null;
  const [event, pages, page, options, option, title] = parts as [string, string, string, string, string, string];
  if (pages.toLowerCase() !== "pages" || options.toLowerCase() !== "options" || title.toLowerCase() !== "title") return null;
  if (!event || !page || !option) return null;
  return `EVENT_OPTION.${event.toUpperCase()}.${option.toUpperCase()}`;
}
