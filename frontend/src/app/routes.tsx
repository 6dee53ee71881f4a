import { lazy, Suspense, type ComponentType, type ReactNode } from "react";
import { Route, Routes } from "react-router";
import { RunHistoryPage } from "../features/runs/RunHistoryPage";
import { Skeleton } from "../ui";
import { AppLayout } from "./AppLayout";
import { NotFoundPage } from "./NotFoundPage";

/**
 * A page whose code is fetched the first time it is shown. The run history is
 * the first screen and stays in the main script; the charts, the editor and the
 * account pages arrive with the pages that use them.
 */
function lazyPage(load: () => Promise<ComponentType>): ComponentType {
  return lazy(async () => ({ default: await load() }));
}

const RunDetailPage = lazyPage(() => import("../features/runDetail/RunDetailPage").then((m) => m.RunDetailPage));
const StatsPage = lazyPage(() => import("../features/stats/StatsPage").then((m) => m.StatsPage));
const GlobalStatsPage = lazyPage(() => import("../features/community/GlobalStatsPage").then((m) => m.GlobalStatsPage));
const CharacterStatsPage = lazyPage(() => import("../features/community/CharacterStatsPage").then((m) => m.CharacterStatsPage));
const AchievementsPage = lazyPage(() => import("../features/achievements/AchievementsPage").then((m) => m.AchievementsPage));
const AccountPage = lazyPage(() => import("../features/account/AccountPage").then((m) => m.AccountPage));
const SettingsPage = lazyPage(() => import("../features/settings/SettingsPage").then((m) => m.SettingsPage));
const PrivacyPage = lazyPage(() => import("../features/privacy/PrivacyPage").then((m) => m.PrivacyPage));

function PageLoading() {
  return (
    <div className="flex flex-col gap-3 p-4" data-testid="page-loading">
      <Skeleton className="h-10 w-full" />
      <Skeleton className="h-64 w-full" />
    </div>
  );
}

const page = (element: ReactNode) => <Suspense fallback={<PageLoading />}>{element}</Suspense>;

/** The nine routes, all under the layout; any other address shows the frame with a way back. */
export function AppRoutes() {
  return (
    <Routes>
      <Route element={<AppLayout />}>
        <Route index element={<RunHistoryPage />} />
        <Route path="/run/:timestamp" element={page(<RunDetailPage />)} />
        <Route path="/stats" element={page(<StatsPage />)} />
        <Route path="/global-stats" element={page(<GlobalStatsPage />)} />
        <Route path="/global-stats/:characterSlug" element={page(<CharacterStatsPage />)} />
        <Route path="/achievements" element={page(<AchievementsPage />)} />
        <Route path="/account" element={page(<AccountPage />)} />
        <Route path="/settings" element={page(<SettingsPage />)} />
        <Route path="/privacy" element={page(<PrivacyPage />)} />
        <Route path="*" element={<NotFoundPage />} />
      </Route>
    </Routes>
  );
}
