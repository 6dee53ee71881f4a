export type IconKind = "energy" | "star";

/** A piece of the game's marked-up text: plain text, a cost icon, or a tag around more pieces. */
export type MarkupNode = string | { icon: IconKind; count: number } | { tag: string; children: MarkupNode[] };

// A tag pair with the shortest body closing the same name, or an icon token; whichever starts first.
const MARKUP = /\[(\w+)\]([\s\S]*?)\[\/\1\]|\[(energy|star):(\d+)\]/g;

/** Splits the game's text into pieces; a tag without its closing partner stays as text. */
export function parseMarkup(text: string): MarkupNode[] {
  const nodes: MarkupNode[] = [];
  let last = 0;
  for (const match of text.matchAll(MARKUP)) {
    if (match.index > last) nodes.push(text.slice(last, match.index));
    const [, tag, body, icon, count] = match;
    if (tag !== undefined) nodes.push({ tag, children: parseMarkup(body!) });
    else nodes.push({ icon: icon as IconKind, count: Number(count) });
    last = match.index + match[0].length;
  }
  if (last < text.length) nodes.push(text.slice(last));
  return nodes;
}
