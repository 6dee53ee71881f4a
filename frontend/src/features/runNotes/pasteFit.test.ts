import { Editor } from "@tiptap/core";
import type { Node as PmNode } from "@tiptap/pm/model";
import StarterKit from "@tiptap/starter-kit";
import { Markdown } from "tiptap-markdown";
import { afterEach, describe, expect, it } from "vitest";
import { fitPaste } from "./pasteFit";

let editor: Editor | undefined;
afterEach(() => editor?.destroy());

function emptyEditor(): Editor {
  editor = new Editor({ element: document.createElement("div"), extensions: [StarterKit, Markdown], content: "" });
  return editor;
}

const serialize = (doc: PmNode) => (editor!.storage as unknown as { markdown: { serializer: { serialize(doc: PmNode): string } } }).markdown.serializer.serialize(doc);

describe("fitPaste", () => {
  it("reads a long HTML paste in growing starts without taking a cut character reference for text", () => {
    const ed = emptyEditor();
    // Wherever a start of the markup ends, inside a reference or not, what fits is the same.
    for (let pad = 0; pad < 16; pad++) {
      ed.commands.clearContent();
      const html = `<p title="${"t".repeat(pad)}">${"&#65;".repeat(100)}</p>`;
      const cut = fitPaste(ed.view, { text: "", html, plain: false }, 2, serialize);
      expect(cut?.kind).toBe("html");
      ed.view.pasteHTML(cut!.value, new Event("paste") as ClipboardEvent);
      expect(serialize(ed.state.doc), `padding ${pad}`).toBe("AA");
    }
  });
});
