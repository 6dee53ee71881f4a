/** A run of text, and whether it sat inside a "<0>…</0>" marker. */
export interface TextPart {
  text: string;
  marked: boolean;
}

const OPEN = "<0>";
const CLOSE = "</0>";
const PAIR = /<0>([\s\S]*?)<\/0>/g;

/**
 * Splits a translated text at its "<0>…</0>" markers. A text whose markers do not
 * pair up cleanly comes back whole as one plain part: a translation slip then shows
 * its raw characters rather than swallowing words, and nothing is ever read as markup.
 */
export function splitMarked(text: string): TextPart[] {
  const parts: TextPart[] = [];
  let rest = 0;
  for (const match of text.matchAll(PAIR)) {
    parts.push({ text: text.slice(rest, match.index), marked: false });
    parts.push({ text: match[1]!, marked: true });
    rest = match.index + match[0].length;
  }
  parts.push({ text: text.slice(rest), marked: false });

  if (parts.some((p) => p.text.includes(OPEN) || p.text.includes(CLOSE))) {
    return [{ text, marked: false }];
  }
  return parts.filter((p) => p.text !== "");
}
