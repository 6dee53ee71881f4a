import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { useReturnState } from "../../app/navigation/returnState";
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
  const { page, last, error } = useRunsPage(statsFilter);
  // Held here, not in the table, so a reload (which unmounts the table) keeps it; a return
  // to the list gets it back with the scroll position, a fresh visit starts newest first.
  const [sort, setSort] = useReturnState<SortState>("sort", DEFAULT_SORT);
  const notes = useRunNotes((page?.runs.length ?? 0) > 0);
  // While a reload is under way only the table waits: the filter bar stays mounted on the
  // last answer's choices, so a slider thumb being dragged or holding the focus keeps it.
  const shown = page ?? last;

  return (
    <div className="flex flex-col gap-3 py-1">
      {error && (
        <p role="alert" className="text-sm text-red-400">
          {t("run_list.error", { error })}
        </p>
      )}
      {shown ? (
        <RunList
          runs={shown.runs}
          loading={page === null}
          total={shown.total}
          filterOptions={shown.filter_options}
          runsWithNotes={notes}
          sort={sort}
          setSort={setSort}
          {...filters}
        />
      ) : (
        <RunTableSkeleton />
      )}
    </div>
  );
}
