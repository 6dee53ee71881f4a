import { lazy, Suspense, useMemo, type ComponentType } from "react";
import { useTranslation } from "react-i18next";
import { useSearchParams } from "react-router";
import { asBoolean, useLocalStorage } from "../../app/useLocalStorage";
import { useGameNames } from "../../gameData";
import { Skeleton } from "../../ui";
import { uploadModeOf, useAuth } from "../cloud";
import { useCommunityCompare } from "../community/data";
import { characterLabel } from "../runDetail/header/runHeaderText";
import { useFilters } from "../runs/filters";
import { DrillDownDrawer } from "./drillDown/DrillDownDrawer";
import { DrillDownRunList } from "./drillDown/DrillDownRunList";
import { useDrillDown } from "./drillDown/useDrillDown";
import { CompareControl } from "./page/CompareControl";
import { toStatsPageFilter } from "./page/pageFilter";
import { StatsFilterBar } from "./page/StatsFilterBar";
import { StatsTabRow, tabFromQuery, type StatsTab } from "./page/StatsTabRow";
import { useStatsData } from "./page/useStatsData";
import type { StatsTabProps } from "./tabs/tabProps";

export const COMPARE_STORAGE_KEY = "zorv:stats-compare-community";

// Each tab's code (and the charts it draws) arrives only when the tab is first shown.
const TABS: Readonly<Record<StatsTab, ComponentType<StatsTabProps>>> = {
  overview: lazy(() => import("./tabs/OverviewTab")),
  runs: lazy(() => import("./tabs/RunsTab")),
  cards: lazy(() => import("./tabs/CardsTab")),
  relics: lazy(() => import("./tabs/RelicsTab")),
  ancients: lazy(() => import("./tabs/AncientsTab")),
};

function TabPlaceholder() {
  return (
    <div className="grid grid-cols-1 gap-4 lg:grid-cols-2">
      <Skeleton className="h-72 w-full" />
      <Skeleton className="h-72 w-full" />
    </div>
  );
}

export function StatsPage() {
  const { t } = useTranslation();
  const names = useGameNames();
  const filters = useFilters("stats");
  const pageFilter = useMemo(() => toStatsPageFilter(filters.filter), [filters.filter]);
  const { summary, lists, error } = useStatsData(pageFilter);
  const [params, setParams] = useSearchParams();
  const tab = tabFromQuery(params.get("tab"));

  const { session, profile } = useAuth();
  const [compareStored, setCompareStored] = useLocalStorage(COMPARE_STORAGE_KEY, false, asBoolean);
  const mode = uploadModeOf(profile);
  const signedIn = Boolean(session);
  const allowed = signedIn && (mode === "anonymous" || mode === "public");
  const compareCommunity = compareStored && allowed;
  const community = useCommunityCompare(compareCommunity, filters.filter, tab ?? "overview");

  const { drawer, openDrillDown, closeDrillDown } = useDrillDown(filters.filter);

  const characterOptions = useMemo(() => lists.characters.map((id) => ({ value: id, label: characterLabel(id, names) })), [lists.characters, names]);

  const Tab = tab ? TABS[tab] : null;
  const empty = summary !== null && summary.total_runs === 0;

  return (
    <div className="flex flex-col gap-3 p-4" data-testid="stats-page">
      {lists.characters.length > 0 && (
        <>
          <StatsFilterBar
            lists={lists}
            matchCount={summary?.total_runs ?? 0}
            filters={filters}
            compareControl={
              <CompareControl
                allowed={allowed}
                signedIn={signedIn}
                checked={compareStored}
                onChange={setCompareStored}
                busy={community.communityLoading || community.communityRefreshing || community.communityCardsLoading || community.communityRelicsLoading || community.communityAncientsLoading}
              />
            }
          />
          <StatsTabRow active={tab} onSelect={(next) => setParams({ tab: next })} />
        </>
      )}
      {error && (
        <p role="alert" className="text-sm text-red-400">
          {t("stats_page.error", { error })}
        </p>
      )}
      {empty ? (
        <p className="py-12 text-center text-sm text-gray-400" data-testid="stats-empty">
          {t("stats_page.no_data")}
        </p>
      ) : (
        Tab && (
          <Suspense fallback={<TabPlaceholder />}>
            <Tab
              stats={summary}
              openDrillDown={openDrillDown}
              compareCommunity={compareCommunity}
              communityData={community.communityData}
              communityLoading={community.communityLoading}
              communityCardsLoading={community.communityCardsLoading}
              communityRelicsLoading={community.communityRelicsLoading}
              communityAncientsLoading={community.communityAncientsLoading}
              characterOptions={characterOptions}
              setCharacters={filters.setCharacters}
            />
          </Suspense>
        )
      )}
      {drawer && (
        <DrillDownDrawer title={drawer.title} runs={drawer.runs} onClose={closeDrillDown} headerImage={drawer.headerImage}>
          {drawer.runs && <DrillDownRunList runs={drawer.runs} />}
        </DrillDownDrawer>
      )}
    </div>
  );
}
