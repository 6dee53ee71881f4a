import { useEditorState, type Editor } from "@tiptap/react";
import { Bold, Code2, Heading1, Heading2, Heading3, Italic, List, ListOrdered, Quote, type LucideIcon } from "lucide-react";

interface ToolButton {
  title: string;
  icon: LucideIcon;
  isActive: (e: Editor) => boolean;
  run: (e: Editor) => void;
}

// Groups are separated by a divider.
const GROUPS: readonly (readonly ToolButton[])[] = [
  [
    { title: "Bold", icon: Bold, isActive: (e) => e.isActive("bold"), run: (e) => e.chain().focus().toggleBold().run() },
    { title: "Italic", icon: Italic, isActive: (e) => e.isActive("italic"), run: (e) => e.chain().focus().toggleItalic().run() },
  ],
  ([1, 2, 3] as const).map((level) => ({
    title: `Heading ${level}`,
    icon: [Heading1, Heading2, Heading3][level - 1]!,
    isActive: (e: Editor) => e.isActive("heading", { level }),
    run: (e: Editor) => e.chain().focus().toggleHeading({ level }).run(),
  })),
  [
    { title: "Bullet list", icon: List, isActive: (e) => e.isActive("bulletList"), run: (e) => e.chain().focus().toggleBulletList().run() },
    { title: "Ordered list", icon: ListOrdered, isActive: (e) => e.isActive("orderedList"), run: (e) => e.chain().focus().toggleOrderedList().run() },
  ],
  [
    { title: "Blockquote", icon: Quote, isActive: (e) => e.isActive("blockquote"), run: (e) => e.chain().focus().toggleBlockquote().run() },
    { title: "Code block", icon: Code2, isActive: (e) => e.isActive("codeBlock"), run: (e) => e.chain().focus().toggleCodeBlock().run() },
  ],
];

const ALL = GROUPS.flat();

export function EditorToolbar({ editor }: { editor: Editor }) {
  const active = useEditorState({ editor, selector: ({ editor: e }) => ALL.map((b) => b.isActive(e)) });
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
                title={b.title}
                aria-label={b.title}
                aria-pressed={on}
                onClick={() => b.run(editor)}
                className={`rounded p-1 ${on ? "bg-gray-600 text-gray-100" : "text-gray-400 hover:bg-gray-700"}`}
              >
                <Icon size={14} aria-hidden />
              </button>
            );
          })}
        </span>
      ))}
      <span className="mx-1 h-4 w-px bg-gray-700" aria-hidden />
      <span className="inline-flex items-center gap-0.5 text-xs text-gray-500" title="Type @ to mention a card, relic, monster or potion">
        @ mention
      </span>
    </div>
  );
}
