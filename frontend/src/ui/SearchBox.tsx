import { Search } from "lucide-react";

/** Hidden until its card (a ChartCard group) is hovered or the field has focus. */
export function SearchBox({
  value,
  onChange,
  placeholder = "Search…",
  className = "",
}: {
  value: string;
  onChange: (text: string) => void;
  placeholder?: string;
  className?: string;
}) {
  return (
    <label
      className={`flex w-36 items-center gap-1 rounded border border-gray-600 bg-gray-900/60 px-1.5 py-0.5 opacity-0 transition-opacity group-hover:opacity-100 focus-within:opacity-100 ${className}`}
    >
      <Search size={12} className="shrink-0 text-gray-500" />
      <input
        type="text"
        value={value}
        placeholder={placeholder}
        onChange={(e) => onChange(e.target.value)}
        className="w-full bg-transparent text-xs text-gray-200 outline-none placeholder:text-gray-600"
      />
    </label>
  );
}
