import { NodeViewWrapper, type ReactNodeViewProps } from "@tiptap/react";
import { X } from "lucide-react";
import { getDisplayName, rarityTextClass } from "../../gameData";
import { CHIP_CLASS, MentionIcon } from "./EntityMentionChip";
import { isMentionType, mentionRarity } from "./mentions";

/** A mention inside the editor: its chip, and a small cross to remove it while the pointer is over it. */
export function MentionNodeView({ node, deleteNode }: ReactNodeViewProps) {
  const type = String(node.attrs.entityType ?? "");
  const id = String(node.attrs.entityId ?? "");
  const label = (node.attrs.label as string | null) || getDisplayName(id);
  return (
    <NodeViewWrapper as="span" className={`group relative ${CHIP_CLASS} ${rarityTextClass(mentionRarity(type, id))}`} data-testid="editor-mention">
      {isMentionType(type) && <MentionIcon entityType={type} entityId={id} />}
      {label}
      <button
        type="button"
        aria-label="×"
        contentEditable={false}
        onClick={deleteNode}
        className="absolute -right-1.5 -top-1.5 hidden h-3.5 w-3.5 items-center justify-center rounded-full bg-gray-600 text-gray-100 group-hover:flex"
      >
        <X size={9} aria-hidden />
      </button>
    </NodeViewWrapper>
  );
}
