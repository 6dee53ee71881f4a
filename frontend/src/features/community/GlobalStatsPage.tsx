import { lazy, Suspense, useCallback, useMemo, useState, type ComponentType } from "react";
import { useSearchParams } from "react-router";
import { Skeleton } from "../../ui";
import { FilterBar, useFilters } from "../runs/filters";
import { StatsTabRow, tabFromQuery, type StatsTab } from "../stats/page/StatsTabRow";
import type { BrushWindow } from "../stats/views/runCharts/deckSize";
import { filteredOverview } from "./figures/globalFigures";
import { ascensionValues, baseFilterOf, localFilterOf, versionsOf } from "./figures/localFilters";
import type { GlobalTabProps } from "./global/tabProps";
import { useGlobalData } from "./global/useGlobalData";
import { useCharacterOptions } from "./page/characterOptions";
import { CommunityFilterControls } from "./page/CommunityFilterControls";
import { LastUpdated, OfflineNotice } from "./page/CommunityNotices";
import { readDeckSizeBrush, writeDeckSizeBrush } from "./page/deckSizeBrush";

// Each tab's code, and the views it draws, arrive when the tab is first shown.
const TABS: Readonly<Record<StatsTab, ComponentType<GlobalTabProps>>> = {
  overview: lazy(() => import("./global/GlobalOverviewTab")),
  runs: lazy(() => import("./global/GlobalRunsTab")),
  cards: lazy(() => import("./global/GlobalCardsTab")),
  relics: lazy(() => import("./global/GlobalRelicsTab")),
  ancients: lazy(() => import("./global/GlobalAncientsTab")),
};

function TabPlaceholder() {
  return (
    <div className="grid grid-cols-1 gap-4 xl:grid-cols-2">
      <Skeleton className="h-72 w-full" />
      <Skeleton className="h-72 w-full" />
    </div>
  );
}

/**
 * The community's figures over every uploaded run. The service filters them by
 * game mode and player count; the page narrows and regroups them by character,
 * result, ascension and build itself.
 */
export function GlobalStatsPage() {
  const filters = useFilters("global-stats");
  const { filter, hasActiveFilters, resetFilters, setCharacters } = filters;
  const [params, setParams] = useSearchParams();
  const tab = tabFromQuery(params.get("tab"));

  const base = useMemo(() => baseFilterOf(filter), [filter]);
  const character = filter.characters.length === 1 ? filter.characters[0]! : null;
  const data = useGlobalData(base, tab, character);

  const local = useMemo(() => localFilterOf(filter), [filter]);
  const overview = useMemo(() => filteredOverview(data.overview, data.winrates, local, hasActiveFilters), [data.overview, data.winrates, local, hasActiveFilters]);
  const ascensions = useMemo(() => ascensionValues(data.winrates), [data.winrates]);
  const versions = useMemo(() => versionsOf(data.winrates), [data.winrates]);
  const characterOptions = useCharacterOptions();
  const selectCharacter = useCallback((id: string) => setCharacters([id]), [setCharacters]);

  const [deckSizeBrush, setDeckSizeBrush] = useState<BrushWindow | null>(readDeckSizeBrush);
  const onDeckSizeBrush = useCallback((window: BrushWindow) => {
    setDeckSizeBrush(window);
    writeDeckSizeBrush(window);
  }, []);

  if (data.offline && !data.overview) return <OfflineNotice />;

  const Tab = tab ? TABS[tab] : null;
  return (
    <div className="flex min-w-0 flex-col gap-3" data-testid="global-stats-page">
      <div className="sticky top-0 z-20 -mx-6 -mt-3 flex flex-col gap-2 bg-gray-900/95 px-6 pt-3 backdrop-blur">
        <FilterBar matchCount={overview?.total_runs ?? 0} totalCount={data.overview?.total_runs ?? 0} hasActiveFilters={hasActiveFilters} onReset={resetFilters}>
          <CommunityFilterControls filters={filters} characterOptions={characterOptions} ascensions={ascensions} versions={versions} />
        </FilterBar>
        <StatsTabRow active={tab} onSelect={(next) => setParams({ tab: next })} />
      </div>
      <LastUpdated metadata={data.metadata} />
      {Tab && (
        <div className="min-w-0" data-testid={`global-tab-${tab}`}>
          <Suspense fallback={<TabPlaceholder />}>
            <Tab
              data={data}
              filter={local}
              overview={overview}
              character={character}
              characterOptions={characterOptions}
              selectCharacter={selectCharacter}
              deckSizeBrush={deckSizeBrush}
              onDeckSizeBrush={onDeckSizeBrush}
            />
          </Suspense>
        </div>
      )}
    </div>
  );
}
