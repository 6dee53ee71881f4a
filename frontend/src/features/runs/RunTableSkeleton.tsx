import { Skeleton } from "../../ui";

const CELL_WIDTHS = ["w-14", "w-16", "w-24", "w-8", "w-16", "w-20"];

export function RunTableSkeleton() {
  return (
    <div className="flex flex-col gap-3" data-testid="run-table-skeleton">
      <Skeleton className="h-12 w-full rounded-lg" />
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
