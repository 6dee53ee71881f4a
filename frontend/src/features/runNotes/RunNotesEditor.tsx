import { EditorContent, useEditor, useEditorState, type Editor } from "@tiptap/react";
import StarterKit from "@tiptap/starter-kit";
import type { SuggestionProps } from "@tiptap/suggestion";
import { X } from "lucide-react";
import { useRef, useState } from "react";
import { Trans, useTranslation } from "react-i18next";
import { Markdown } from "tiptap-markdown";
import { useNumberFormat } from "../../i18n/numberFormat";
import { EditorToolbar } from "./EditorToolbar";
import { MentionSuggestionList } from "./MentionSuggestionList";
import { dismissMentionHint, isMentionHintDismissed } from "./mentionHint";
import { EntityMention } from "./mentionNode";
import { NOTES_MAX_LENGTH } from "./mentions";
import { NOTES_TEXT_CLASS } from "./notesStyles";
import { PasteLimit } from "./pasteLimit";
import { moveHighlight, searchMentions, suggestionPosition, type MentionEntry } from "./suggestions";

export interface RunNotesEditorLabels {
  save: string;
  saving: string;
  cancel: string;
}

export interface RunNotesEditorProps {
  initialValue?: string;
  onSave: (markdown: string | null) => void | Promise<void>;
  onCancel?: () => void;
  maxLength?: number;
  labels?: Partial<RunNotesEditorLabels>;
}

interface OpenSuggestion {
  items: MentionEntry[];
  position: { left: number; top: number };
  choose: (entry: MentionEntry) => void;
}

/**
 * The editor's text as Markdown; null while there is no live editor to read. The
 * Markdown extension keeps its reader in the editor's storage, which exists only from
 * the editor's creation until it is destroyed; under StrictMode, or when a suspended
 * page commits late, React hands out editors on either side of that span.
 */
export function markdownOf(editor: Editor | null): string | null {
  if (!editor || editor.isDestroyed) return null;
  const markdown = (editor.storage as unknown as { markdown?: { getMarkdown(): string } }).markdown;
  return markdown ? markdown.getMarkdown() : null;
}

function placeFor(props: SuggestionProps<MentionEntry>) {
  const rect = props.clientRect?.() ?? null;
  const anchor = rect ? { left: rect.left, top: rect.top, bottom: rect.bottom } : { left: 0, top: 0, bottom: 0 };
  return suggestionPosition(anchor, { width: window.innerWidth, height: window.innerHeight });
}

/** Markdown notes editor with entity mentions, a format toolbar and a length limit. */
export default function RunNotesEditor({ initialValue = "", onSave, onCancel, maxLength = NOTES_MAX_LENGTH, labels = {} }: RunNotesEditorProps) {
  const { t } = useTranslation();
  const fmt = useNumberFormat();
  const text = { save: labels.save ?? t("run_detail.notes_save"), saving: labels.saving ?? t("run_detail.notes_saving"), cancel: labels.cancel ?? t("run_detail.notes_cancel") };
  const [suggestion, setSuggestion] = useState<OpenSuggestion | null>(null);
  const [highlighted, setHighlighted] = useState(0);
  const [saving, setSaving] = useState(false);
  const [hintDismissed, setHintDismissed] = useState(isMentionHintDismissed);
  // The suggestion plugin's key handler lives outside React; it reads the list through this ref.
  const live = useRef({ suggestion, highlighted });
  live.current = { suggestion, highlighted };
  // Set while a paste that passed the limit was cut, until the text changes otherwise.
  const [pasteCut, setPasteCut] = useState(false);
  const limit = useRef(maxLength);
  limit.current = maxLength;

  // Made by the mounted component only: an editor made while rendering is destroyed a
  // moment later when the commit comes late (a lazily loaded editor under Suspense,
  // StrictMode's second mount), and the first screen would hold a dead one.
  const editor = useEditor({
    immediatelyRender: false,
    shouldRerenderOnTransaction: false,
    extensions: [
      StarterKit.configure({
        heading: { levels: [1, 2, 3] },
        link: { openOnClick: false, autolink: false, linkOnPaste: false },
        underline: false,
        strike: false,
        horizontalRule: false,
      }),
      Markdown,
      PasteLimit.configure({ maxLength: () => limit.current, onCut: () => setPasteCut(true) }),
      EntityMention.configure({
        suggestion: {
          items: ({ query }) => searchMentions(query),
          render: () => {
            const show = (props: SuggestionProps<MentionEntry>) => {
              setSuggestion({ items: props.items, position: placeFor(props), choose: (entry) => props.command(entry) });
              setHighlighted(0);
            };
            return {
              onStart: show,
              onUpdate: show,
              onExit: () => setSuggestion(null),
              onKeyDown: ({ event }) => {
                const open = live.current.suggestion;
                if (!open) return false;
                if (event.key === "ArrowUp" || event.key === "ArrowDown") {
                  setHighlighted(moveHighlight(live.current.highlighted, event.key, open.items.length));
                  return true;
                }
                if (event.key === "Enter") {
                  const entry = open.items[live.current.highlighted];
                  if (entry) open.choose(entry);
                  return true;
                }
                return false;
              },
            };
          },
        },
      }),
    ],
    content: initialValue,
    editorProps: {
      attributes: { class: `min-h-[120px] px-3 py-2 outline-none ${NOTES_TEXT_CLASS}`, "aria-label": t("notes.editor_label") },
    },
    // Any change takes the notice away; a cut paste sets it again once its text is in.
    onUpdate: () => setPasteCut(false),
  });

  // Reads the editor of this render: the state hook's own snapshot keeps the editor it
  // first saw until a transaction, even after that one was destroyed and replaced.
  // Null until the mounted editor exists, and saving waits for it.
  const written = useEditorState({ editor, selector: () => markdownOf(editor) }) ?? null;
  const ready = written !== null;
  const length = written?.length ?? 0;
  const over = length > maxLength;

  const save = async () => {
    const markdown = markdownOf(editor);
    if (over || saving || markdown === null) return;
    setSaving(true);
    try {
      await onSave(markdown === "" ? null : markdown);
    } catch {
      // The caller reports its own failure; the editor just stays open.
    } finally {
      setSaving(false);
    }
  };

  return (
    <div className="rounded-lg border border-gray-700 bg-gray-900/60">
      <EditorToolbar editor={editor} />
      {!hintDismissed && (
        <div className="flex items-start gap-2 border-b border-blue-500/20 bg-blue-500/10 px-3 py-1.5 text-xs text-blue-200">
          <span>
            <Trans i18nKey="notes.hint" components={[<kbd key="at" className="rounded bg-blue-500/20 px-1 font-mono" />]} />
          </span>
          <button
            type="button"
            aria-label={t("notes.dismiss")}
            className="ml-auto text-blue-300 hover:text-blue-100"
            onClick={() => {
              dismissMentionHint();
              setHintDismissed(true);
            }}
          >
            <X size={12} aria-hidden />
          </button>
        </div>
      )}
      <EditorContent editor={editor} />
      <div className="flex items-center gap-2 border-t border-gray-700 px-3 py-1.5">
        <span className={`text-xs ${over ? "text-red-400" : "text-gray-500"}`} data-testid="notes-count">
          {fmt.number(length)} / {fmt.number(maxLength)}
        </span>
        {pasteCut && (
          <span role="status" className="text-xs text-amber-400">
            {t("notes.paste_cut")}
          </span>
        )}
        <span className="ml-auto" />
        {onCancel && (
          <button type="button" onClick={onCancel} disabled={saving} className="rounded px-3 py-1 text-sm text-gray-300 hover:bg-gray-700 disabled:opacity-50">
            {text.cancel}
          </button>
        )}
        <button
          type="button"
          onClick={() => void save()}
          disabled={saving || over || !ready}
          className="rounded bg-blue-600 px-3 py-1 text-sm text-white hover:bg-blue-500 disabled:opacity-50"
        >
          {saving ? text.saving : text.save}
        </button>
      </div>
      {suggestion && <MentionSuggestionList items={suggestion.items} highlighted={highlighted} position={suggestion.position} onChoose={suggestion.choose} />}
    </div>
  );
}
