import type { SortDir, SortField } from "./runTable";

/**
 * One look for every header cell, sortable or not: small upper-case letters on one line.
 * The side padding is narrow (the cells use the same): twelve columns share the window's
 * opening width in every language, and wider padding left the longest of them no room.
 */
export const HEADER_CELL = "px-1 py-2 text-left font-semibold uppercase whitespace-nowrap";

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
    <th scope="col" className="p-0" aria-sort={sortKey === field ? (sortDir === "asc" ? "ascending" : "descending") : "none"}>
      {/* The button fills the cell, so a click anywhere in the header sorts. */}
      <button type="button" className={`${HEADER_CELL} block w-full cursor-pointer select-none hover:text-gray-200`} onClick={() => onSort(field)}>
        {label}
        {mark}
      </button>
    </th>
  );
}
