import type { ReactElement, ReactNode } from "react";
import { ResponsiveContainer } from "recharts";
import { Skeleton, TableSkeleton } from "./Skeleton";

export interface ChartCardProps {
  title?: ReactNode;
  actions?: ReactNode;
  children?: ReactNode;
  height?: number;
  raw?: boolean;
  loading?: boolean;
  stretch?: boolean;
  className?: string;
}

const DEFAULT_HEIGHT = 300;

/** The frame of every chart and table. */
export function ChartCard({
  title,
  actions,
  children,
  height = DEFAULT_HEIGHT,
  raw = false,
  loading = false,
  stretch = false,
  className,
}: ChartCardProps) {
  const fixedRawHeight = raw && height !== DEFAULT_HEIGHT;
  const column = stretch || fixedRawHeight;
  let body: ReactNode;
  if (loading) body = raw ? <TableSkeleton /> : <Skeleton className="w-full" style={{ height }} />;
  else if (raw) body = children;
  else {
    const chart = (
      <ResponsiveContainer width="100%" height={height}>
        {children as ReactElement}
      </ResponsiveContainer>
    );
    body = stretch ? <div className="flex flex-1 items-center">{chart}</div> : chart;
  }
  return (
    <div
      className={`group rounded-lg border border-gray-700 p-4 ${className ?? "bg-gray-800/50"} ${column ? "flex flex-col" : ""} ${stretch ? "h-full" : ""}`}
      style={fixedRawHeight ? { height } : undefined}
    >
      {(title || actions) && (
        <div className="mb-3 flex items-center justify-between gap-2">
          {title ? <h3 className="text-sm font-semibold text-gray-200">{title}</h3> : <span />}
          {actions && !loading && <div className="flex items-center gap-2">{actions}</div>}
        </div>
      )}
      {body}
    </div>
  );
}
