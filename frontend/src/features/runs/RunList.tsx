import { useTranslation } from "react-i18next";
import type { RunSummary } from "../runDetail";
import { FilterBar, type RunFilters } from "./filters";
import { RunFilterControls } from "./RunFilterControls";
import { RunTable, type TableSort } from "./RunTable";
import { RunRowsSkeleton } from "./RunTableSkeleton";
import type { FilterOptions } from "./runsPage";

export type RunListProps = Omit<RunFilters, "setPlayerCount"> & {
  runs: readonly RunSummary[];
  /** The runs are those of an earlier filter and a new answer is on its way: the table waits, the bar stays. */
  loading?: boolean;
  total: number;
  filterOptions: FilterOptions;
  runsWithNotes: ReadonlyMap<string, string>;
} & TableSort;

export function RunList({ runs, loading = false, total, filterOptions, runsWithNotes, sort, setSort, ...filters }: RunListProps) {
  const { t } = useTranslation();
  return (
    <div className="flex flex-col gap-3">
      <FilterBar matchCount={runs.length} totalCount={total} hasActiveFilters={filters.hasActiveFilters} onReset={filters.resetFilters}>
        <RunFilterControls
          choices={filterOptions}
          filters={filters}
          players={{ label: t("filter.mode"), value: filters.filter.mode, onChange: filters.setMode }}
        />
      </FilterBar>
      {loading ? <RunRowsSkeleton /> : <RunTable runs={runs} runsWithNotes={runsWithNotes} sort={sort} setSort={setSort} />}
    </div>
  );
}
