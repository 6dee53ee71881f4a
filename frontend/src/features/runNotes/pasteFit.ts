/**
 * Characters the notes' Markdown may write with a backslash before them, and line
 * breaks, which a paste turns into paragraphs (a blank line in Markdown): each may
 * take two characters of the limit.
 */
const MAY_GROW = /[\n\\`*_~[\]#>+\-.!|<&]/;

/**
 * The longest start of a pasted text that stays within `room` characters of the
 * notes' limit once written as Markdown, counting each character that may grow as
 * two; a character made of two code units is never split.
 */
export function fitPastedText(text: string, room: number): string {
  let cost = 0;
  let end = 0;
  while (end < text.length) {
    const next = cost + (MAY_GROW.test(text[end]!) ? 2 : 1);
    if (next > room) break;
    cost = next;
    end++;
  }
  if (end < text.length && /[\uD800-\uDBFF]/.test(text[end - 1] ?? "")) end--;
  return text.slice(0, end);
}
