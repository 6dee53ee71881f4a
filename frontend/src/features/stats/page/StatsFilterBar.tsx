import { useTranslation } from "react-i18next";
import { FilterBar, type RunFilters } from "../../runs/filters";
import { RunFilterControls } from "../../runs/RunFilterControls";
import { FilterSection } from "../../../ui";
import type { ReactNode } from "react";
import type { StatsLists } from "./useStatsData";

/** The statistics page's filters: the run filters over the unfiltered lists, then the comparison control. */
export function StatsFilterBar({ lists, matchCount, filters, compareControl }: { lists: StatsLists; matchCount: number; filters: RunFilters; compareControl: ReactNode }) {
  const { t } = useTranslation();
  return (
    <FilterBar matchCount={matchCount} totalCount={lists.total} hasActiveFilters={filters.hasActiveFilters} onReset={filters.resetFilters}>
      <RunFilterControls
        choices={{ characters: lists.characters, ascensions: lists.ascensions, build_versions: lists.versions }}
        filters={filters}
        players={{ label: t("stats_page.players"), value: filters.filter.player_count, onChange: filters.setPlayerCount }}
      />
      <FilterSection>{compareControl}</FilterSection>
    </FilterBar>
  );
}
