import { Skeleton } from "../../ui";

const CELL_WIDTHS = ["w-14", "w-16", "w-24", "w-8", "w-16", "w-20"];

/** Placeholder rows where the table will stand. */
export function RunRowsSkeleton() {
  return (
    <div className="flex flex-col gap-3 pt-9" data-testid="run-rows-skeleton">
      {Array.from({ length: 8 }, (_, row) => (
        <div key={row} className="flex gap-4 px-2">
          {CELL_WIDTHS.map((w, i) => (
            <Skeleton key={i} className={`h-4 ${w}`} />
          ))}
        </div>
      ))}
    </div>
  );
}

/** The whole page's placeholder, shown until the first answer brings the filter choices. */
export function RunTableSkeleton() {
  return (
    <div className="flex flex-col gap-3" data-testid="run-table-skeleton">
      <Skeleton className="h-12 w-full rounded-lg" />
      <RunRowsSkeleton />
    </div>
  );
}
