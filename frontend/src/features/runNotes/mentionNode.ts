import { mergeAttributes, Node } from "@tiptap/core";
import type { Node as PmNode } from "@tiptap/pm/model";
import { PluginKey } from "@tiptap/pm/state";
import { ReactNodeViewRenderer } from "@tiptap/react";
import Suggestion, { type SuggestionOptions } from "@tiptap/suggestion";
import { rarityColor } from "../../gameData";
import { MentionNodeView } from "./MentionNodeView";
import { formatMention, mentionRarity, readMentionAt, type Mention } from "./mentions";
import type { MentionEntry } from "./suggestions";

// Minimal shapes of the Markdown reader's objects we touch.
interface InlineState {
  src: string;
  pos: number;
  push(type: string, tag: string, nesting: number): { meta: unknown };
}
interface MarkdownReader {
  inline: { ruler: { push(name: string, rule: (state: InlineState, silent: boolean) => boolean): void; __find__(name: string): number } };
  renderer: { rules: Record<string, (tokens: { meta: unknown }[], idx: number) => string> };
  utils: { escapeHtml(text: string): string };
}

export type MentionSuggestionOptions = Omit<SuggestionOptions<MentionEntry>, "editor">;

export interface EntityMentionOptions {
  suggestion: MentionSuggestionOptions | null;
}

function attrsOf(node: PmNode): Mention {
  return { entityType: node.attrs.entityType, entityId: node.attrs.entityId ?? "", label: node.attrs.label ?? "" };
}

function mentionHtml(md: MarkdownReader, m: Mention): string {
  const e = md.utils.escapeHtml;
  return `<span data-entity-type="${e(m.entityType)}" data-entity-id="${e(m.entityId)}" data-entity-label="${e(m.label)}">${e(m.label)}</span>`;
}

export const SUGGESTION_KEY = new PluginKey("entityMentionSuggestion");

/** An indivisible mention of a card, relic, monster or potion inside the notes. */
export const EntityMention = Node.create<EntityMentionOptions>({
  name: "entityMention",
  group: "inline",
  inline: true,
  atom: true,
  selectable: false,

  addOptions() {
    return { suggestion: null };
  },

  addAttributes() {
    return {
      entityType: { default: null },
      entityId: { default: null },
      label: { default: null },
    };
  },

  parseHTML() {
    return [
      {
        tag: "span[data-entity-type]",
        getAttrs: (el) => {
          const element = el as HTMLElement;
          return {
            entityType: element.getAttribute("data-entity-type"),
            entityId: element.getAttribute("data-entity-id"),
            label: element.getAttribute("data-entity-label") ?? element.textContent,
          };
        },
      },
    ];
  },

  renderHTML({ node, HTMLAttributes }) {
    const m = attrsOf(node);
    return [
      "span",
      mergeAttributes(HTMLAttributes, {
        "data-entity-type": m.entityType,
        "data-entity-id": m.entityId,
        "data-entity-label": m.label,
        class: "entity-mention",
        style: `color: ${rarityColor(mentionRarity(m.entityType, m.entityId))}; font-weight: 500; cursor: default;`,
      }),
      `[${m.label}]`,
    ];
  },

  renderText({ node }) {
    return `[${node.attrs.label ?? ""}]`;
  },

  addNodeView() {
    return ReactNodeViewRenderer(MentionNodeView, { as: "span" });
  },

  addKeyboardShortcuts() {
    return {
      Backspace: () => {
        const { selection } = this.editor.state;
        if (!selection.empty) return false;
        const before = selection.$from.nodeBefore;
        if (before?.type.name !== this.name) return false;
        const to = selection.from;
        return this.editor.commands.deleteRange({ from: to - before.nodeSize, to });
      },
    };
  },

  addStorage() {
    return {
      markdown: {
        serialize(state: { write(text: string): void }, node: PmNode) {
          state.write(formatMention(attrsOf(node)));
        },
        parse: {
          setup(md: MarkdownReader) {
            // The reader is set up again before every parse; add the rule once.
            if (md.inline.ruler.__find__("entity_mention") >= 0) return;
            md.inline.ruler.push("entity_mention", (state, silent) => {
              const found = readMentionAt(state.src, state.pos);
              if (!found) return false;
              if (!silent) state.push("entity_mention", "span", 0).meta = found.mention;
              state.pos = found.end;
              return true;
            });
            md.renderer.rules.entity_mention = (tokens, idx) => mentionHtml(md, tokens[idx]!.meta as Mention);
          },
        },
      },
    };
  },

  addProseMirrorPlugins() {
    const suggestion = this.options.suggestion;
    if (!suggestion) return [];
    return [
      Suggestion<MentionEntry>({
        editor: this.editor,
        pluginKey: SUGGESTION_KEY,
        char: "@",
        allowSpaces: false,
        command: ({ editor, range, props }) => {
          editor
            .chain()
            .focus()
            .insertContentAt(range, [
              { type: this.name, attrs: { entityType: props.type, entityId: props.id, label: props.name } },
              { type: "text", text: " " },
            ])
            .run();
        },
        ...suggestion,
      }),
    ];
  },
});
