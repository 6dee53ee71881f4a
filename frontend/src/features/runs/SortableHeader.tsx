import type { SortDir, SortField } from "./runTable";

export function SortableHeader({
  label,
  field,
  sortKey,
  sortDir,
  onSort,
}: {
  label: string;
  field: SortField;
  sortKey: SortField;
  sortDir: SortDir;
  onSort: (field: SortField) => void;
}) {
  const mark = sortKey === field ? (sortDir === "asc" ? " ▲" : " ▼") : "";
  return (
    <th className="px-2 py-2 text-left font-semibold" aria-sort={sortKey === field ? (sortDir === "asc" ? "ascending" : "descending") : "none"}>
      <button type="button" className="cursor-pointer select-none hover:text-gray-200" onClick={() => onSort(field)}>
        {label}
        {mark}
      </button>
    </th>
  );
}
