import type { Node as PmNode, ResolvedPos, Slice } from "@tiptap/pm/model";
import * as pmView from "@tiptap/pm/view";
import type { EditorView } from "@tiptap/pm/view";

/** A paste as the editor's own paste logic takes it: the text, the HTML, and whether plain text was asked for. */
export interface ClipboardPaste {
  text: string;
  html: string | null;
  plain: boolean;
}

/** What goes in of a paste that did not fit: its start, as plain text or as HTML; empty when nothing fits. */
export interface CutPaste {
  kind: "text" | "html";
  value: string;
}

type ParseFromClipboard = (view: EditorView, text: string, html: string | null, plainText: boolean, $context: ResolvedPos) => Slice | null;

// The editor's own reading of pasted data, which its package exports beside its typed
// interface: trying a paste through it gives exactly the content the paste would insert.
const parseFromClipboard = (pmView as unknown as { __parseFromClipboard: ParseFromClipboard }).__parseFromClipboard;

/** The saved length of the whole text once the paste replaced the selection, inserted as the editor would. */
function savedLengthAfter(view: EditorView, paste: ClipboardPaste, serialize: (doc: PmNode) => string): number {
  const { state } = view;
  const slice = parseFromClipboard(view, paste.text, paste.html, paste.plain, state.selection.$from);
  if (!slice) return serialize(state.doc).length;
  const single = slice.openStart === 0 && slice.openEnd === 0 && slice.content.childCount === 1 ? slice.content.firstChild : null;
  const tr = single ? state.tr.replaceSelectionWith(single, paste.plain) : state.tr.replaceSelection(slice);
  return serialize(tr.doc).length;
}

/**
 * A pasted form cut after its n-th counted character. Counted are characters that
 * always take at least one character of the saved text, so that a start holding more
 * of them than the limit can never fit and the search below stays within the limit,
 * however long the paste.
 */
interface Countable {
  /** Counted characters in the paste, but never more than the limit plus one. */
  counted: number;
  startOf(n: number): string;
}

/** Plain text: every character but line breaks stays, and in code those stay too. */
function countText(text: string, inCode: boolean, cap: number): Countable {
  const ends = [0];
  for (let i = 0; i < text.length && ends.length <= cap; ) {
    const ch = text[i]!;
    i += text.codePointAt(i)! > 0xffff ? 2 : 1;
    if (ch !== "\r" && (inCode || ch !== "\n")) ends.push(i);
  }
  return { counted: ends.length - 1, startOf: (n) => text.slice(0, ends[n]) };
}

// Elements whose text the editor never reads from pasted HTML.
const UNREAD = new Set(["HEAD", "NOSCRIPT", "OBJECT", "SCRIPT", "STYLE", "TITLE"]);
// Blanks that HTML folds into one space or none.
const HTML_BLANK = /[ \t\n\r\f]/;

/** HTML: the characters of its text outside unread elements, blanks aside; a start keeps the markup around it. */
function countHtml(html: string, cap: number): Countable {
  // Reading a megabyte of markup takes long, and only its start can go in: read a start
  // of it that grows until it holds enough text. It never ends inside a character
  // reference, which would read as other characters ("&#6" for "&#65;").
  for (let length = cap * 8; ; length *= 2) {
    if (length >= html.length) return countParsedHtml(html, cap);
    const end = length - (/&[#\w]{0,40}$/.exec(html.slice(Math.max(0, length - 42), length))?.[0].length ?? 0);
    const start = countParsedHtml(html.slice(0, end), cap);
    if (start.counted >= cap) return start;
  }
}

function countParsedHtml(html: string, cap: number): Countable {
  // A template's content is inert: no script runs and no picture loads while it is read.
  const template = document.createElement("template");
  template.innerHTML = html;
  const root = template.content;
  const ends: { node: Text; offset: number }[] = [];
  const walker = root.ownerDocument.createTreeWalker(root, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT, {
    acceptNode: (node) => (node.nodeType === Node.ELEMENT_NODE && UNREAD.has(node.nodeName) ? NodeFilter.FILTER_REJECT : NodeFilter.FILTER_ACCEPT),
  });
  for (let node = walker.nextNode(); node && ends.length < cap; node = walker.nextNode()) {
    if (node.nodeType !== Node.TEXT_NODE) continue;
    const data = (node as Text).data;
    for (let i = 0; i < data.length && ends.length < cap; ) {
      const ch = data[i]!;
      i += data.codePointAt(i)! > 0xffff ? 2 : 1;
      if (!HTML_BLANK.test(ch)) ends.push({ node: node as Text, offset: i });
    }
  }
  return {
    counted: ends.length,
    startOf: (n) => {
      if (n === 0) return "";
      const end = ends[n - 1]!;
      const range = root.ownerDocument.createRange();
      range.setStart(root, 0);
      range.setEnd(end.node, end.offset);
      const out = document.createElement("template");
      out.content.append(range.cloneContents());
      return out.innerHTML;
    },
  };
}

/**
 * Checks a paste against the limit at what it adds to the saved text, which can be far
 * more than its length: Markdown escapes marks with a backslash, writes "<" and ">" as
 * entities and turns HTML into Markdown syntax. Null when the whole paste fits; else the
 * longest start found to fit, to be inserted as plain text or HTML as its kind says.
 */
export function fitPaste(view: EditorView, paste: ClipboardPaste, maxLength: number, serialize: (doc: PmNode) => string): CutPaste | null {
  const inCode = Boolean(view.state.selection.$from.parent.type.spec.code);
  // The same choice as the editor's: HTML unless there is none, plain text was asked for, or the cursor is in code.
  const kind = paste.text && (paste.plain || inCode || !paste.html) ? "text" : "html";
  const cap = Math.max(maxLength, 0) + 1;
  const source = kind === "text" ? countText(paste.text, inCode, cap) : countHtml(paste.html ?? "", cap);
  const fits = (candidate: ClipboardPaste) => savedLengthAfter(view, candidate, serialize) <= maxLength;

  // `high` never fits: past the limit by its count alone, or one past the whole when the whole was tried.
  let high = source.counted;
  if (source.counted < cap) {
    if (fits(paste)) return null;
    high = source.counted + 1;
  }
  const tried = (n: number): ClipboardPaste => {
    const value = source.startOf(n);
    return kind === "text" ? { text: value, html: null, plain: true } : { text: "", html: value, plain: false };
  };
  let low = 0;
  while (high - low > 1) {
    const mid = (low + high) >>> 1;
    if (fits(tried(mid))) low = mid;
    else high = mid;
  }
  return { kind, value: source.startOf(low) };
}
