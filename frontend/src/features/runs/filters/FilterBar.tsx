import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useNumberFormat } from "../../../i18n";

export interface FilterBarProps {
  matchCount: number;
  totalCount: number;
  hasActiveFilters: boolean;
  onReset: () => void;
  children?: ReactNode;
}

/** The frame around a page's filter controls: the controls, then the run count and the reset button. */
export function FilterBar({ matchCount, totalCount, hasActiveFilters, onReset, children }: FilterBarProps) {
  const { t } = useTranslation();
  const fmt = useNumberFormat();
  return (
    <div className="flex flex-wrap items-end gap-3 rounded-lg border border-gray-700/60 bg-gray-800/60 px-3 py-2" data-testid="filter-bar">
      {children}
      <div className="ml-auto flex items-center gap-2">
        <span className="text-xs text-gray-400 tabular-nums" data-testid="filter-count">
          {/* The total picks the plural form ("1 / 1 run"); both figures are written in the interface language. */}
          {t("filter.match_count", { count: totalCount, match: fmt.number(matchCount), total: fmt.number(totalCount) })}
        </span>
        {hasActiveFilters && (
          <button type="button" onClick={onReset} className="rounded px-2 py-1 text-xs text-gray-300 hover:bg-gray-700">
            {t("filter.reset")}
          </button>
        )}
      </div>
    </div>
  );
}
