import { Fragment, useMemo, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { ChartCard, ScrollArea, Skeleton } from "../../../../ui";
import { InfoHint } from "./cells";
import { nextSort, sortRows, type SortKind, type SortState, type SortValue } from "./sorting";

/** The table's own height limit when the card has no fixed height to fill. */
const MAX_TABLE_HEIGHT = 400;

export interface TableColumn<R> {
  id: string;
  /** A text, or an icon (then give it a `title`). */
  header: ReactNode;
  /** Hover title of the header. */
  title?: string;
  /** Explanation behind an info icon in the header. */
  info?: string;
  /** Numbers are right-aligned (the default); names and texts left. */
  align?: "left" | "right";
  /** Community figures: tinted, and placeholders while they load. */
  community?: boolean;
  /** Figures worked out from community rows (a deviation): placeholders while they load, untinted. */
  fromCommunity?: boolean;
  /** The name column takes the width that is left and truncates. */
  grow?: boolean;
  /**
   * A column that repeats what the row shows otherwise (a type or rarity that
   * also colours the name); dropped when the table is narrow, so half-width
   * cards keep readable names.
   */
  optional?: boolean;
  sort?: { kind: SortKind; value: (row: R) => SortValue };
  cell: (row: R) => ReactNode;
  /** The cell of the row's sub-row; empty when not given. */
  subCell?: (row: R) => ReactNode;
}

export interface SortableTableProps<R> {
  columns: readonly TableColumn<R>[];
  rows: readonly R[];
  rowKey: (row: R) => string;
  defaultSort: SortState;
  /** Rows followed by a smaller, indented row (a card's upgraded entry). */
  hasSubRow?: (row: R) => boolean;
  communityLoading?: boolean;
  emptyText: string;
  /** Fill the card's fixed height instead of stopping at 400 pixels. */
  fill?: boolean;
}

/**
 * The name column takes whatever the figures leave (max-w-0 lets it shrink below
 * its text, which then truncates) but never less than a readable name, picture
 * included (about eighteen characters); long headers wrap
 * first, and below that the table scrolls sideways rather than hiding the names.
 */
const NAME_WIDTH = "w-full max-w-0 min-w-36";
/** Optional columns need a table at least 36rem wide: full-width cards, not half-width ones. */
const OPTIONAL = "@max-xl:hidden";
const COMMUNITY_HEAD = "bg-[#182739] text-sky-300";
const COMMUNITY_CELL = "bg-sky-400/[0.06] text-sky-300";

function alignClass(align: TableColumn<unknown>["align"]): string {
  return align === "left" ? "text-left" : "text-right";
}

/**
 * A header text that may wrap only at its spaces, like the Chinese, Japanese and Korean
 * ones that break-keep holds whole: Thai sets no spaces between its words either, but
 * the browser breaks it between dictionary words ("ได้|รับ") whatever word-break says.
 * So the column takes the width its header's longest spaced word needs.
 */
function HeaderText({ text }: { text: string }) {
  return <span>{text.split(/(\s+)/).map((part, i) => (i % 2 === 1 ? part : part && <span key={i} className="whitespace-nowrap">{part}</span>))}</span>;
}

function HeaderCell<R>({ column, sort, onSort }: { column: TableColumn<R>; sort: SortState; onSort: (id: string) => void }) {
  const current = sort.column === column.id;
  const arrow = current ? (sort.direction === "asc" ? "▲" : "▼") : null;
  const right = column.align !== "left";
  const content = (
    <>
      {typeof column.header === "string" ? <HeaderText text={column.header} /> : column.header}
      {column.info && <InfoHint text={column.info} size={11} />}
      {arrow && <span className="text-[9px] text-gray-400">{arrow}</span>}
    </>
  );
  return (
    <th
      scope="col"
      aria-sort={current ? (sort.direction === "asc" ? "ascending" : "descending") : undefined}
      title={column.title}
      className={`sticky top-0 z-10 whitespace-nowrap break-keep border-b border-gray-700 px-1 py-1.5 align-bottom font-medium leading-tight @max-xl:whitespace-normal ${alignClass(column.align)} ${column.community ? COMMUNITY_HEAD : "bg-gray-800 text-gray-400"} ${column.grow ? NAME_WIDTH : ""} ${column.optional ? OPTIONAL : ""}`}
    >
      {column.sort ? (
        <button
          type="button"
          onClick={() => onSort(column.id)}
          aria-label={column.title ?? (typeof column.header === "string" ? column.header : undefined)}
          className={`inline-flex items-center gap-1 hover:text-gray-100 ${right ? "flex-row-reverse" : ""} ${current ? "text-gray-200" : ""}`}
        >
          {content}
        </button>
      ) : (
        <span className={`inline-flex items-center gap-1 ${right ? "flex-row-reverse" : ""}`}>{content}</span>
      )}
    </th>
  );
}

function Cell<R>({ column, row, sub, communityLoading }: { column: TableColumn<R>; row: R; sub: boolean; communityLoading: boolean }) {
  let content: ReactNode;
  if ((column.community || column.fromCommunity) && communityLoading) content = <Skeleton className={`inline-block h-3 ${sub ? "w-8" : "w-10"}`} />;
  else content = sub ? column.subCell?.(row) : column.cell(row);
  return (
    <td
      className={`whitespace-nowrap px-1 tabular-nums ${sub ? "py-0.5" : "py-1"} ${alignClass(column.align)} ${column.community ? COMMUNITY_CELL : ""} ${column.grow ? NAME_WIDTH : ""} ${column.optional ? OPTIONAL : ""}`}
    >
      {content}
    </td>
  );
}

/**
 * The frame of the statistics tables: sortable headers, a header row that stays
 * put while the body scrolls, community columns and optional sub-rows.
 */
export function SortableTable<R>({
  columns,
  rows,
  rowKey,
  defaultSort,
  hasSubRow,
  communityLoading = false,
  emptyText,
  fill = false,
}: SortableTableProps<R>) {
  const { i18n } = useTranslation();
  const [chosen, setSort] = useState<SortState>(defaultSort);
  // The community columns come and go with the comparison; a sort on one that left falls back.
  const sort = columns.some((c) => c.id === chosen.column && c.sort) ? chosen : defaultSort;
  const collator = useMemo(() => new Intl.Collator(i18n.language || undefined, { sensitivity: "base", numeric: true }), [i18n.language]);

  const { column: sortColumn, direction } = sort;
  const sorted = useMemo(() => {
    const by = columns.find((c) => c.id === sortColumn)?.sort;
    return by ? sortRows(rows, by.value, by.kind, direction, collator) : [...rows];
  }, [columns, rows, sortColumn, direction, collator]);

  if (rows.length === 0) {
    return <p className="flex min-h-24 items-center justify-center text-sm text-gray-500">{emptyText}</p>;
  }

  return (
    <ScrollArea className={`@container overflow-auto ${fill ? "min-h-0 flex-1" : ""}`} style={fill ? undefined : { maxHeight: MAX_TABLE_HEIGHT }}>
      <table className="w-full border-separate border-spacing-0 text-xs @max-lg:text-[11px]">
        <thead>
          <tr>
            {columns.map((column) => (
              <HeaderCell key={column.id} column={column} sort={sort} onSort={(id) => setSort(nextSort(sort, id))} />
            ))}
          </tr>
        </thead>
        <tbody>
          {sorted.map((row) => {
            const key = rowKey(row);
            return (
              <Fragment key={key}>
                <tr className="text-gray-200 hover:bg-gray-700/30" data-row={key}>
                  {columns.map((column) => (
                    <Cell key={column.id} column={column} row={row} sub={false} communityLoading={communityLoading} />
                  ))}
                </tr>
                {hasSubRow?.(row) && (
                  <tr className="text-[11px] text-gray-500 hover:bg-gray-700/30" data-subrow={key}>
                    {columns.map((column) => (
                      <Cell key={column.id} column={column} row={row} sub communityLoading={communityLoading} />
                    ))}
                  </tr>
                )}
              </Fragment>
            );
          })}
        </tbody>
      </table>
    </ScrollArea>
  );
}

export interface StatsTableCardProps {
  title: ReactNode;
  actions?: ReactNode;
  /** A note above the table, such as a warning that correlation is not causation. */
  disclaimer?: ReactNode;
  loading?: boolean;
  className?: string;
  /** A fixed card height that the table fills; without it the table stops at 400 pixels. */
  height?: number;
  children: ReactNode;
}

/** The card around a statistics table. */
export function StatsTableCard({ title, actions, disclaimer, loading = false, className, height, children }: StatsTableCardProps) {
  return (
    <ChartCard title={title} actions={actions} raw loading={loading} className={className} height={height}>
      {disclaimer && <p className="mb-2 text-[11px] italic leading-snug text-gray-500">{disclaimer}</p>}
      {children}
    </ChartCard>
  );
}
