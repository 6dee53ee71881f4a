import type { IconKind } from "../../gameData";
import { CARD_KEYWORDS } from "./constants";
import type { ChangedRange } from "./template";

export type TextTone = "plain" | "changed" | "keyword";

export type DescriptionSegment =
  | { kind: "text"; text: string; tone: TextTone }
  | { kind: "icon"; icon: IconKind; count: number; changed: boolean };

const LETTER = /\p{L}/u;
const ICON = /\[(energy|star):(\d+)\]/g;

const overlaps = (ranges: readonly ChangedRange[], start: number, end: number) => ranges.some((r) => r.start < end && r.end > start);

/** The card's always-gold keywords followed by its own, each once. */
export function goldWordsFor(cardKeywords: readonly string[]): string[] {
  return [...new Set([...CARD_KEYWORDS, ...cardKeywords])];
}

/** Tones of a stretch of text at `offset` in the description: upgrade changes first, then whole-word keywords. */
function toneText(text: string, offset: number, ranges: readonly ChangedRange[], goldWords: readonly string[]): DescriptionSegment[] {
  const tones: TextTone[] = new Array<TextTone>(text.length).fill("plain");
  for (let i = 0; i < text.length; i++) if (overlaps(ranges, offset + i, offset + i + 1)) tones[i] = "changed";
  const isLetter = (c: string | undefined) => c !== undefined && LETTER.test(c);
  for (let i = 0; i < text.length; ) {
    const word = isLetter(text[i - 1])
      ? undefined
      : goldWords.find((w) => w !== "" && text.startsWith(w, i) && !isLetter(text[i + w.length]) && !tones.slice(i, i + w.length).includes("changed"));
    if (!word) {
      i++;
      continue;
    }
    tones.fill("keyword", i, i + word.length);
    i += word.length;
  }
  const segments: DescriptionSegment[] = [];
  for (let i = 0; i < text.length; ) {
    let j = i + 1;
    while (j < text.length && tones[j] === tones[i]) j++;
    segments.push({ kind: "text", text: text.slice(i, j), tone: tones[i]! });
    i = j;
  }
  return segments;
}

/** The description split into lines of coloured text and cost icons, ready to draw. */
export function describeLines(description: string, ranges: readonly ChangedRange[], goldWords: readonly string[]): DescriptionSegment[][] {
  const lines: DescriptionSegment[][] = [];
  let offset = 0;
  for (const line of description.split("\n")) {
    const segments: DescriptionSegment[] = [];
    let last = 0;
    for (const m of line.matchAll(ICON)) {
      segments.push(...toneText(line.slice(last, m.index), offset + last, ranges, goldWords));
      const start = offset + m.index;
      segments.push({ kind: "icon", icon: m[1] as IconKind, count: Number(m[2]), changed: overlaps(ranges, start, start + m[0].length) });
      last = m.index + m[0].length;
    }
    segments.push(...toneText(line.slice(last), offset + last, ranges, goldWords));
    lines.push(segments);
    offset += line.length + 1;
  }
  return lines;
}
