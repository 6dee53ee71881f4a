import { useOutsidePress } from "../../../../ui";
import { Columns3 } from "lucide-react";
import { useCallback, useRef, useState } from "react";
import { COLUMNS, columnAvailable, type ColumnAvailability, type ColumnKey, type ColumnVisibility } from "./columns";
import type { AncientsLabels } from "./labels";

/**
 * One checkbox per column. A column that the current filter cannot fill keeps its
 * tick but cannot be changed, so the choice is still there when the data return.
 */
export function ColumnMenu({
  visible,
  availability,
  onChange,
  labels,
}: {
  visible: ColumnVisibility;
  availability: ColumnAvailability;
  onChange: (next: ColumnVisibility) => void;
  labels: AncientsLabels;
}) {
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);

  useOutsidePress(open, root, useCallback(() => setOpen(false), []));

  const labelOf = (key: ColumnKey) => labels.menuLabels?.[key] ?? labels.columnLabels[key];

  return (
    <div ref={root} className="relative flex justify-end">
      <button
        type="button"
        title={labels.columns}
        aria-label={labels.columns}
        aria-expanded={open}
        aria-haspopup="true"
        onClick={() => setOpen((o) => !o)}
        className={`rounded-md border border-gray-700 p-1.5 transition-colors hover:bg-gray-700 hover:text-gray-200 ${open ? "bg-gray-700 text-gray-200" : "bg-gray-800/60 text-gray-400"}`}
      >
        <Columns3 size={16} />
      </button>
      {open && (
        <div role="menu" aria-label={labels.columns} className="absolute top-full right-0 z-20 mt-1 min-w-48 rounded-lg border border-gray-700 bg-gray-900 p-2 shadow-xl">
          {COLUMNS.map((c) => {
            const locked = c.kind === "locked";
            const disabled = locked || !columnAvailable(c, availability);
            return (
              <label key={c.key} className={`flex items-center gap-2 rounded px-1 py-0.5 text-xs ${disabled ? "text-gray-500" : "cursor-pointer text-gray-200 hover:bg-gray-800"}`}>
                <input
                  type="checkbox"
                  className="accent-sky-500"
                  checked={locked || visible[c.key]}
                  disabled={disabled}
                  onChange={(e) => onChange({ ...visible, [c.key]: e.target.checked })}
                />
                {labelOf(c.key)}
              </label>
            );
          })}
        </div>
      )}
    </div>
  );
}
