import type { ReactNode } from "react";
import { FilterField } from "./filters";

export interface ToggleOption {
  value: string;
  label: string;
  color: string;
  icon?: string;
}

/** The new selection after clicking `value`: removed when present, else appended. */
export function toggleSelection(selected: readonly string[], value: string): string[] {
  return selected.includes(value) ? selected.filter((v) => v !== value) : [...selected, value];
}

/** Multi-select buttons; an empty selection means "all", so every button then reads active. */
export function ToggleButtonGroup({
  options,
  selected,
  onChange,
}: {
  options: readonly ToggleOption[];
  selected: readonly string[];
  onChange: (next: string[]) => void;
}) {
  return (
    <div className="flex gap-1">
      {options.map((o) => {
        const active = selected.length === 0 || selected.includes(o.value);
        return (
          <button
            key={o.value}
            type="button"
            title={o.label}
            aria-pressed={active}
            onClick={() => onChange(toggleSelection(selected, o.value))}
            className="flex h-8 min-w-8 items-center justify-center rounded px-1 text-xs font-medium transition-colors"
            style={active ? { backgroundColor: `${o.color}33`, color: o.color } : { backgroundColor: "rgba(55,65,81,0.5)", color: "#6b7280" }}
          >
            {o.icon ? (
              <img
                src={o.icon}
                alt={o.label}
                className="h-8 w-8"
                style={active ? undefined : { filter: "grayscale(100%)", opacity: 0.5 }}
              />
            ) : (
              o.label
            )}
          </button>
        );
      })}
    </div>
  );
}

export { ToggleButtonGroup as ToggleGroup };

export function ToggleFilter({
  label,
  options,
  selected,
  onChange,
}: {
  label?: ReactNode;
  options: readonly ToggleOption[];
  selected: readonly string[];
  onChange: (next: string[]) => void;
}) {
  return (
    <FilterField label={label}>
      <ToggleButtonGroup options={options} selected={selected} onChange={onChange} />
    </FilterField>
  );
}
