import { Suspense, type ReactNode } from "react";
import { ChartCard } from "../../ui";

/** A chart's loading card while its data are missing, and again while its code is still arriving. */
export function ChartSuspense({
  children,
  title,
  height = 300,
  raw = false,
  loading = false,
}: {
  children?: ReactNode;
  title?: ReactNode;
  height?: number;
  raw?: boolean;
  loading?: boolean;
}) {
  const placeholder = <ChartCard title={title} height={height} raw={raw} loading />;
  if (loading) return placeholder;
  return <Suspense fallback={placeholder}>{children}</Suspense>;
}
