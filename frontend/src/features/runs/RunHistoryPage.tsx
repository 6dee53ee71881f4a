import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { toStatsFilter, useFilters } from "./filters";
import { RunList } from "./RunList";
import { RunTableSkeleton } from "./RunTableSkeleton";
import { DEFAULT_SORT, type SortState } from "./runTable";
import { useRunNotes } from "./useRunNotes";
import { useRunsPage } from "./useRunsPage";

export function RunHistoryPage() {
  const { t } = useTranslation();
  const filters = useFilters("history");
  const statsFilter = useMemo(() => toStatsFilter(filters.filter), [filters.filter]);
  const { page, error } = useRunsPage(statsFilter);
  // Held here, not in the table, so a reload (which unmounts the table) keeps it.
  const [sort, setSort] = useState<SortState>(DEFAULT_SORT);
  const notes = useRunNotes((page?.runs.length ?? 0) > 0);

  return (
    <div className="flex flex-col gap-3 p-4">
      {error && (
        <p role="alert" className="text-sm text-red-400">
          {t("run_table.error", { error })}
        </p>
      )}
      {page ? (
        <RunList runs={page.runs} total={page.total} filterOptions={page.filter_options} runsWithNotes={notes} sort={sort} setSort={setSort} {...filters} />
      ) : (
        <RunTableSkeleton />
      )}
    </div>
  );
}
