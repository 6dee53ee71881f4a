/**
 * A run's notes as plain text, for the moment before the Markdown reader has
 * arrived: what the rendered notes would read, without their markup. It reads
 * Markdown only roughly (nothing here is parsed), but it leaves no markup
 * behind: no marks, no link targets, no tags, no entity codes.
 */

// Stored mentions read as their label; the chip that replaces it later shows the current name.
// A malformed one ("card:card.strike") is a plain link to the viewer, and reads as one here.
const STORED_MENTION = /@\[([^\]]+)\]\((?:card|relic|monster|potion):[A-Z][A-Z0-9_.]*\)/g;
const IMAGE = /!\[[^\]]*\]\([^)]*\)/g;
const LINK = /\[([^\]]*)\]\([^)]*\)/g;
const AUTOLINK = /<((?:https?|mailto):[^>\s]+)>/g;
const TAG = /<\/?[A-Za-z][^>]*>|<!--[\s\S]*?-->/g;
const FENCED = /^ {0,3}(`{3,}|~{3,})[^\n]*\n([\s\S]*?)(?:\n {0,3}\1[`~]*[ \t]*(?=\n|$)|$(?![\s\S]))/gm;
const RULE = /^ {0,3}([-*_])(?: *\1){2,} *$/gm;
const HEADING = /^ {0,3}#{1,6}(?:\s+|$)/gm;
const QUOTE = /^ {0,3}(?:> ?)+/gm;
const LIST_ITEM = /^(\s*)(?:[-*+]|\d{1,9}[.)])\s+/gm;
const STRONG = /(\*\*|__)(?=\S)([\s\S]*?\S)\1/g;
const EMPHASIS = /(^|[^\w*])([*_])(?=\S)([\s\S]*?\S)\2(?![\w*])/g;
const CODE = /`+([^`]*)`+/g;
const ESCAPE = /\\([!-/:-@[-`{-~])/g;
const ENTITY = /&(#\d{1,7}|#[xX][\da-fA-F]{1,6}|[A-Za-z]{2,8});/g;

const NAMED_ENTITIES: Readonly<Record<string, string>> = {
  amp: "&",
  lt: "<",
  gt: ">",
  quot: '"',
  apos: "'",
  nbsp: "\u00a0",
  hellip: "…",
  mdash: "—",
  ndash: "–",
  copy: "©",
};

function decodeEntity(all: string, body: string): string {
  if (body.startsWith("#")) {
    const code = body[1] === "x" || body[1] === "X" ? parseInt(body.slice(2), 16) : parseInt(body.slice(1), 10);
    return code > 0 && code <= 0x10ffff ? String.fromCodePoint(code) : "\ufffd";
  }
  return NAMED_ENTITIES[body] ?? all;
}

export function plainNotesText(markdown: string): string {
  // Escaped marks and code are set aside first so that no rule below takes them for markup.
  const kept: string[] = [];
  const keep = (literal: string) => `\u0000${kept.push(literal) - 1}\u0000`;
  let text = markdown
    .replace(FENCED, (_all, _fence: string, code: string) => keep(code))
    .replace(ESCAPE, (_all, ch: string) => keep(ch))
    .replace(CODE, (_all, code: string) => keep(code));
  text = text
    .replace(STORED_MENTION, "$1")
    .replace(IMAGE, "")
    .replace(LINK, "$1")
    .replace(AUTOLINK, "$1")
    .replace(TAG, "")
    .replace(RULE, "")
    .replace(HEADING, "")
    .replace(QUOTE, "")
    .replace(LIST_ITEM, "$1")
    .replace(STRONG, "$2")
    .replace(EMPHASIS, "$1$3");
  // Entities last: "&lt;script&gt;" is text that reads "<script>", never a tag to drop.
  text = text.replace(ENTITY, decodeEntity);
  text = text.replace(/\u0000(\d+)\u0000/g, (_all, i: string) => kept[Number(i)] ?? "");
  return text.replace(/\n{3,}/g, "\n\n").trim();
}
