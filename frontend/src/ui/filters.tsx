import type { ReactNode } from "react";

export function FilterField({ label, labelExtra, children }: { label?: ReactNode; labelExtra?: ReactNode; children?: ReactNode }) {
  return (
    <div className="flex flex-col gap-1">
      {label && (
        <div className="flex items-center gap-1">
          <span className="text-[10px] font-bold text-gray-500 uppercase leading-none">{label}</span>
          {labelExtra}
        </div>
      )}
      <div className="mt-auto">{children}</div>
    </div>
  );
}

/** A row of fields; every section after the first is set off by a thin rule. */
export function FilterSection({ children }: { children?: ReactNode }) {
  return <div className="flex items-end gap-3 [&:not(:first-child)]:border-l [&:not(:first-child)]:border-gray-600/40 [&:not(:first-child)]:pl-3">{children}</div>;
}

export interface SelectOption {
  value: string;
  label: ReactNode;
}

export function FilterSelect({
  label,
  value,
  onChange,
  options,
}: {
  label?: ReactNode;
  value: string;
  onChange: (value: string) => void;
  options: readonly SelectOption[];
}) {
  return (
    <FilterField label={label}>
      <select
        value={value}
        onChange={(e) => onChange(e.target.value)}
        className="rounded border border-gray-600 bg-gray-800 px-2 py-1 text-xs text-gray-200"
      >
        {options.map((o) => (
          <option key={o.value} value={o.value}>
            {o.label}
          </option>
        ))}
      </select>
    </FilterField>
  );
}
