import { SortableTable, StatsTableCard, type SortableTableProps, type StatsTableCardProps } from "./SortableTable";

export type StatsTableProps<R> = Omit<StatsTableCardProps, "children"> & Omit<SortableTableProps<R>, "fill">;

/**
 * A statistics table in its card. A card given a fixed height is filled by the
 * table; without one the table stops at its own height limit.
 */
export function StatsTable<R>({ title, actions, disclaimer, loading, className, height, ...table }: StatsTableProps<R>) {
  return (
    <StatsTableCard title={title} actions={actions} disclaimer={disclaimer} loading={loading} className={className} height={height}>
      <SortableTable {...table} fill={height !== undefined} />
    </StatsTableCard>
  );
}
