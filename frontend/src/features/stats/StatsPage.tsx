import { Activity, lazy, memo, Suspense, useMemo, useState, type ComponentType } from "react";
import { useTranslation } from "react-i18next";
import { useSearchParams } from "react-router";
import { asBoolean, useLocalStorage } from "../../app/useLocalStorage";
import { useAppState } from "../../app/AppStateContext";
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
// A hidden tab whose inputs did not change is not drawn again.
const lazyTab = (load: () => Promise<{ default: ComponentType<StatsTabProps> }>) => lazy(() => load().then((m) => ({ default: memo(m.default) })));
const TABS: Readonly<Record<StatsTab, ComponentType<StatsTabProps>>> = {
  overview: lazyTab(() => import("./tabs/OverviewTab")),
  runs: lazyTab(() => import("./tabs/RunsTab")),
  cards: lazyTab(() => import("./tabs/CardsTab")),
  relics: lazyTab(() => import("./tabs/RelicsTab")),
  ancients: lazyTab(() => import("./tabs/AncientsTab")),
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

  const runsVersion = useAppState()?.runsVersion ?? 0;
  const { drawer, openDrillDown, closeDrillDown } = useDrillDown(filters.filter, runsVersion, summary);

  const characterOptions = useMemo(() => lists.characters.map((id) => ({ value: id, label: characterLabel(id, names) })), [lists.characters, names]);

  // A tab once shown stays mounted, hidden, so coming back to it is immediate; hidden tabs
  // follow a new summary at low priority, after the shown one.
  const [visited, setVisited] = useState<readonly StatsTab[]>([]);
  if (tab && !visited.includes(tab)) setVisited([...visited, tab]);
  const empty = summary !== null && summary.total_runs === 0;
  const { communityData, communityLoading, communityCardsLoading, communityRelicsLoading, communityAncientsLoading, communityIncomplete } = community;
  const setCharacters = filters.setCharacters;
  const tabProps = useMemo<StatsTabProps>(
    () => ({
      stats: summary,
      openDrillDown,
      compareCommunity,
      communityData,
      communityLoading,
      communityCardsLoading,
      communityRelicsLoading,
      communityAncientsLoading,
      communityIncomplete,
      characterOptions,
      setCharacters,
    }),
    [
      summary,
      openDrillDown,
      compareCommunity,
      communityData,
      communityLoading,
      communityCardsLoading,
      communityRelicsLoading,
      communityAncientsLoading,
      communityIncomplete,
      characterOptions,
      setCharacters,
    ],
  );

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
        visited.map((name) => {
          const Tab = TABS[name];
          return (
            <Activity key={name} mode={name === tab ? "visible" : "hidden"}>
              <Suspense fallback={<TabPlaceholder />}>
                <Tab {...tabProps} />
              </Suspense>
            </Activity>
          );
        })
      )}
      {drawer && (
        <DrillDownDrawer title={drawer.title} runs={drawer.runs} onClose={closeDrillDown} headerImage={drawer.headerImage}>
          {drawer.runs && <DrillDownRunList runs={drawer.runs} />}
        </DrillDownDrawer>
      )}
    </div>
  );
}
