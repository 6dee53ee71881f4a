import { Route, Routes } from "react-router";
import { AccountPage } from "../features/account/AccountPage";
import { CharacterStatsPage } from "../features/community/CharacterStatsPage";
import { GlobalStatsPage } from "../features/community/GlobalStatsPage";
import { PrivacyPage } from "../features/privacy/PrivacyPage";
import { RunDetailPage } from "../features/runDetail";
import { RunHistoryPage } from "../features/runs/RunHistoryPage";
import { SettingsPage } from "../features/settings/SettingsPage";
import { AchievementsPage } from "../features/achievements";
import { StatsPage } from "../features/stats/StatsPage";
import { AppLayout } from "./AppLayout";

/** The nine routes, all under the layout. No catch-all: an unknown path renders nothing. */
export function AppRoutes() {
  return (
    <Routes>
      <Route element={<AppLayout />}>
        <Route index element={<RunHistoryPage />} />
        <Route path="/run/:timestamp" element={<RunDetailPage />} />
        <Route path="/stats" element={<StatsPage />} />
        <Route path="/global-stats" element={<GlobalStatsPage />} />
        <Route path="/global-stats/:characterSlug" element={<CharacterStatsPage />} />
        <Route path="/achievements" element={<AchievementsPage />} />
        <Route path="/account" element={<AccountPage />} />
        <Route path="/settings" element={<SettingsPage />} />
        <Route path="/privacy" element={<PrivacyPage />} />
      </Route>
    </Routes>
  );
}
