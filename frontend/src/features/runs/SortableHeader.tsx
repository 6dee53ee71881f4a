import type { ReactNode } from "react";
import type { SortDir, SortField } from "./runTable";

/**
 * One look for every header cell, sortable or not: small upper-case letters on one line.
 * The side padding is narrow (the cells use the same): twelve columns share the window's
 * opening width in every language, and wider padding left the longest of them no room.
 */
export const HEADER_CELL = "px-1 py-2 text-left font-semibold uppercase whitespace-nowrap";

const SORT_MARKS = { asc: " ▲", desc: " ▼" } as const;

/**
 * A sortable header's text with each sort mark it can show, for sizing its column: the
 * column keeps the room for a mark whether it is the sort column or not, so a new sort
 * moves no column.
 */
export function sortLabelSamples(label: string): ReactNode[] {
  return Object.values(SORT_MARKS).map((mark) => (
    <span key={mark} className="text-xs font-semibold whitespace-nowrap uppercase">
      {label}
      {mark}
    </span>
  ));
}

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
  const mark = sortKey === field ? SORT_MARKS[sortDir] : "";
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
