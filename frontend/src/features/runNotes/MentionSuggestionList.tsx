import { createPortal } from "react-dom";
import { useTranslation } from "react-i18next";
import { rarityTextClass } from "../../gameData";
import { MentionIcon } from "./EntityMentionChip";
import { LIST_MAX_HEIGHT, LIST_WIDTH, type MentionEntry } from "./suggestions";

const TYPE_HEADERS: Readonly<Record<string, string>> = { card: "notes.type_card", relic: "notes.type_relic", monster: "notes.type_monster", potion: "notes.type_potion" };

export interface SuggestionListProps {
  items: readonly MentionEntry[];
  highlighted: number;
  position: { left: number; top: number };
  onChoose: (entry: MentionEntry) => void;
}

/** The list of entities matching what was typed after "@", in a layer over the window. */
export function MentionSuggestionList({ items, highlighted, position, onChoose }: SuggestionListProps) {
  const { t } = useTranslation();
  const style = { left: position.left, top: position.top };
  const list =
    items.length === 0 ? (
      <div className="fixed z-50 rounded-lg border border-gray-700 bg-gray-900 p-2 text-xs text-gray-500" style={{ ...style, width: 256 }}>
        {t("notes.no_results")}
      </div>
    ) : (
      <div
        role="listbox"
        className="fixed z-50 overflow-y-auto rounded-lg border border-gray-700 bg-gray-900 py-1 text-sm shadow-xl"
        style={{ ...style, width: LIST_WIDTH, maxHeight: LIST_MAX_HEIGHT }}
      >
        {items.map((entry, i) => (
          <div key={`${entry.type}:${entry.id}`}>
            {(i === 0 || items[i - 1]!.type !== entry.type) && (
              <div className="px-2 pt-1 text-[10px] uppercase tracking-wide text-gray-500">{TYPE_HEADERS[entry.type] ? t(TYPE_HEADERS[entry.type]!) : entry.type}</div>
            )}
            <button
              type="button"
              role="option"
              aria-selected={i === highlighted}
              onMouseDown={(e) => e.preventDefault()}
              onClick={() => onChoose(entry)}
              className={`flex w-full items-center gap-2 px-2 py-1 text-left ${i === highlighted ? "bg-gray-700/60" : "hover:bg-gray-800"}`}
            >
              <MentionIcon entityType={entry.type} entityId={entry.id} />
              <span className={`truncate ${rarityTextClass(entry.rarity)}`}>{entry.name}</span>
              <span className="ml-auto text-[10px] capitalize text-gray-500">{entry.rarity && t(`tables.rarity_${entry.rarity.toLowerCase()}`, { defaultValue: entry.rarity })}</span>
            </button>
          </div>
        ))}
      </div>
    );
  return createPortal(list, document.body);
}
