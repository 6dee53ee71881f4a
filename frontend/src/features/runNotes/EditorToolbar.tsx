import { useEditorState, type Editor } from "@tiptap/react";
import { useTranslation } from "react-i18next";
import { Bold, Code2, Heading1, Heading2, Heading3, Italic, List, ListOrdered, Quote, type LucideIcon } from "lucide-react";

interface ToolButton {
  /** The key of the button's name. */
  title: string;
  icon: LucideIcon;
  isActive: (e: Editor) => boolean;
  run: (e: Editor) => void;
}

// Groups are separated by a divider.
const GROUPS: readonly (readonly ToolButton[])[] = [
  [
    { title: "notes.bold", icon: Bold, isActive: (e) => e.isActive("bold"), run: (e) => e.chain().focus().toggleBold().run() },
    { title: "notes.italic", icon: Italic, isActive: (e) => e.isActive("italic"), run: (e) => e.chain().focus().toggleItalic().run() },
  ],
  ([1, 2, 3] as const).map((level) => ({
    title: `notes.heading_${level}`,
    icon: [Heading1, Heading2, Heading3][level - 1]!,
    isActive: (e: Editor) => e.isActive("heading", { level }),
    run: (e: Editor) => e.chain().focus().toggleHeading({ level }).run(),
  })),
  [
    { title: "notes.bullet_list", icon: List, isActive: (e) => e.isActive("bulletList"), run: (e) => e.chain().focus().toggleBulletList().run() },
    { title: "notes.ordered_list", icon: ListOrdered, isActive: (e) => e.isActive("orderedList"), run: (e) => e.chain().focus().toggleOrderedList().run() },
  ],
  [
    { title: "notes.blockquote", icon: Quote, isActive: (e) => e.isActive("blockquote"), run: (e) => e.chain().focus().toggleBlockquote().run() },
    { title: "notes.code_block", icon: Code2, isActive: (e) => e.isActive("codeBlock"), run: (e) => e.chain().focus().toggleCodeBlock().run() },
  ],
];

const ALL = GROUPS.flat();

/** `editor` is null until the mounted editor exists; the buttons wait for it. */
export function EditorToolbar({ editor }: { editor: Editor | null }) {
  const { t } = useTranslation();
  // The editor of this render, not the state hook's snapshot, which can hold a destroyed one.
  const active = useEditorState({ editor, selector: () => ALL.map((b) => (editor && !editor.isDestroyed ? b.isActive(editor) : false)) }) ?? [];
  let index = 0;
  return (
    <div className="flex flex-wrap items-center gap-0.5 border-b border-gray-700 px-2 py-1">
      {GROUPS.map((group, g) => (
        <span key={g} className="flex items-center gap-0.5">
          {g > 0 && <span className="mx-1 h-4 w-px bg-gray-700" aria-hidden />}
          {group.map((b) => {
            const on = active[index++] ?? false;
            const Icon = b.icon;
            return (
              <button
                key={b.title}
                type="button"
                title={t(b.title)}
                aria-label={t(b.title)}
                aria-pressed={on}
                disabled={!editor}
                onClick={() => editor && b.run(editor)}
                className={`rounded p-1 ${on ? "bg-gray-600 text-gray-100" : "text-gray-400 hover:bg-gray-700"}`}
              >
                <Icon size={14} aria-hidden />
              </button>
            );
          })}
        </span>
      ))}
      <span className="mx-1 h-4 w-px bg-gray-700" aria-hidden />
      <span className="inline-flex items-center gap-0.5 text-xs text-gray-500" title={t("notes.mention_title")}>
        {t("notes.mention")}
      </span>
    </div>
  );
}
