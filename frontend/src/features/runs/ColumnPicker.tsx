import { useOutsidePress } from "../../ui";
import { Columns3 } from "lucide-react";
import { useCallback, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { RUN_TABLE_COLUMNS, type ColumnVisibility } from "./runTable";

function Check({ label, checked, disabled, onChange, indent = false }: { label: string; checked: boolean; disabled: boolean; onChange: (on: boolean) => void; indent?: boolean }) {
  return (
    <label className={`flex items-center gap-2 py-0.5 text-xs ${disabled ? "text-gray-500" : "text-gray-200"} ${indent ? "pl-5" : ""}`}>
      <input type="checkbox" checked={checked} disabled={disabled} onChange={(e) => onChange(e.target.checked)} />
      {label}
    </label>
  );
}

/** The menu of shown columns; the locked ones stay ticked, and one of the character's name and icon stays on. */
export function ColumnPicker({ visible, setVisible }: { visible: ColumnVisibility; setVisible: (next: ColumnVisibility) => void }) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);

  useOutsidePress(open, root, useCallback(() => setOpen(false), []));

  const set = (key: keyof ColumnVisibility, on: boolean) => setVisible({ ...visible, [key]: on });

  return (
    <div ref={root} className="relative flex justify-end">
      <button
        type="button"
        title={t("run_list.columns")}
        aria-label={t("run_list.columns")}
        aria-expanded={open}
        onClick={() => setOpen((o) => !o)}
        className="rounded p-1.5 text-gray-400 hover:bg-gray-700 hover:text-gray-200"
      >
        <Columns3 size={16} />
      </button>
      {open && (
        <div role="menu" className="absolute top-full right-0 z-20 mt-1 min-w-44 rounded-lg border border-gray-700 bg-gray-900 p-2 shadow-xl">
          {RUN_TABLE_COLUMNS.map((c) => (
            <div key={c.key}>
              <Check label={t(`run_list.${c.header}`)} checked={c.locked || visible[c.key]} disabled={c.locked} onChange={(on) => set(c.key, on)} />
              {c.key === "character" && (
                <>
                  <Check indent label={t("run_list.character_name")} checked={visible.character_name} disabled={visible.character_name && !visible.character_icon} onChange={(on) => set("character_name", on)} />
                  <Check indent label={t("run_list.character_icon")} checked={visible.character_icon} disabled={visible.character_icon && !visible.character_name} onChange={(on) => set("character_icon", on)} />
                </>
              )}
            </div>
          ))}
        </div>
      )}
    </div>
  );
}
