import type { CSSProperties } from "react";

export function Skeleton({ className = "", style }: { className?: string; style?: CSSProperties }) {
  return <div className={`animate-pulse rounded bg-gray-700/60 ${className}`.trim()} style={style} />;
}

const HEADER_WIDTHS = ["w-24", "w-16", "w-16", "w-16", "w-20"];
const ROW_WIDTHS = ["w-32", "w-14", "w-12", "w-12", "w-16"];

export function TableSkeleton() {
  return (
    <div className="flex max-h-[400px] flex-col gap-3 overflow-hidden" data-testid="table-skeleton">
      <div className="flex gap-4">
        {HEADER_WIDTHS.map((w, i) => (
          <Skeleton key={i} className={`h-3 ${w}`} />
        ))}
      </div>
      {Array.from({ length: 10 }, (_, row) => (
        <div key={row} className="flex gap-4">
          {ROW_WIDTHS.map((w, i) => (
            <Skeleton key={i} className={`h-3.5 ${w}`} />
          ))}
        </div>
      ))}
    </div>
  );
}
