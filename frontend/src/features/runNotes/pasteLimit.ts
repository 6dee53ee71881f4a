import { Extension } from "@tiptap/core";
import type { Node as PmNode } from "@tiptap/pm/model";
import { Plugin, PluginKey } from "@tiptap/pm/state";
import { fitPaste } from "./pasteFit";

export interface PasteLimitOptions {
  /** The limit of the saved text, read at each paste. */
  maxLength: () => number;
  /** Called once a paste was cut, after what fitted went in. */
  onCut: () => void;
}

/**
 * Cuts a paste that would take the saved text past its limit to what fits, before the
 * editor reads it: reading and counting a huge paste would hold the page for long, and
 * to no use.
 */
export const PasteLimit = Extension.create<PasteLimitOptions>({
  name: "pasteLimit",
  // Last of all, so that the other paste handlers (the paste rules') still see each paste.
  priority: 1,

  addOptions() {
    return { maxLength: () => Infinity, onCut: () => {} };
  },

  addProseMirrorPlugins() {
    const { editor, options } = this;
    const serialize = (doc: PmNode) => (editor.storage as unknown as { markdown: { serializer: { serialize(doc: PmNode): string } } }).markdown.serializer.serialize(doc);
    // Shift held while pasting asks for plain text, as the editor tells it (Shift+Insert is just a paste).
    const keys = { shift: false, lastInsert: false };
    return [
      new Plugin({
        key: new PluginKey("pasteLimit"),
        props: {
          handleDOMEvents: {
            keydown: (_view, event) => {
              keys.shift = event.key === "Shift" || event.shiftKey;
              keys.lastInsert = event.key === "Insert";
              return false;
            },
            keyup: (_view, event) => {
              if (event.key === "Shift") keys.shift = false;
              return false;
            },
            paste: (view, event) => {
              const data = event.clipboardData;
              if (!data) return false;
              // Read as the editor reads a paste.
              const text = data.getData("text/plain") || data.getData("Text") || data.getData("text/uri-list").replace(/\r?\n/g, " ");
              const html = data.getData("text/html");
              if (!text && !html) return false;
              const cut = fitPaste(view, { text, html, plain: keys.shift && !keys.lastInsert }, options.maxLength(), serialize);
              if (!cut) return false;
              event.preventDefault();
              if (cut.value !== "") {
                if (cut.kind === "text") view.pasteText(cut.value, event);
                else view.pasteHTML(cut.value, event);
              }
              options.onCut();
              return true;
            },
          },
        },
      }),
    ];
  },
});
