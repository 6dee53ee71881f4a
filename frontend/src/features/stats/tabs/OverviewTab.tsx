import { Award, Clock, Flame, Percent, TrendingUp, Trophy, User } from "lucide-react";
import { lazy } from "react";
import { useTranslation } from "react-i18next";
import { useGameNames } from "../../../gameData";
import { useNumberFormat } from "../../../i18n";
import { LazyChart } from "../../../ui";
import { ChartSuspense } from "../ChartSuspense";
import { KpiCard } from "../views/overview/KpiCard";
import { useOverviewTexts, useWinrateByCharacterLabels } from "../views/overview/useOverviewLabels";
import { WinrateByCharacterChart } from "../views/overview/WinrateByCharacterChart";
import { characterShortName } from "../views/shared/names";
import { PartialFigures } from "../../community/page/CommunityNotices";
import { NOT_READ } from "../../community/page/layout";
import { runsOfCharacter } from "../drillDown/predicates";
import { partialOverlay, type StatsTabProps } from "./tabProps";

const WinrateByAscensionChart = lazy(() => import("../views/overview/WinrateByAscensionChart"));
const ResultsOverTimeChart = lazy(() => import("../views/overview/ResultsOverTimeChart"));

/** A community figure read as a number, or null when the service gave none. */
function communityNumber(value: unknown): number | null {
  const n = typeof value === "string" ? Number(value) : value;
  return typeof n === "number" && Number.isFinite(n) ? n : null;
}

export default function OverviewTab(props: StatsTabProps) {
  const { stats, openDrillDown, compareCommunity, communityData, communityLoading } = props;
  const { t } = useTranslation();
  const fmt = useNumberFormat();
  const names = useGameNames();
  const loading = stats === null;
  const community = compareCommunity ? communityData : null;
  const overview = community?.overview ?? null;
  const communityRate = communityNumber(overview?.global_winrate);
  const communityRunTime = communityNumber(overview?.avg_run_time_ms);
  const communityAscension = communityNumber(overview?.avg_ascension);
  const communityStreak = community?.streaks ? communityNumber(community.streaks.avg) : null;
  const kpiCommunityLoading = compareCommunity && communityLoading;
  const partial = partialOverlay(props);
  // A community figure whose read failed outright shows a dash, not nothing.
  const notRead = (read: boolean) => (read ? NOT_READ : undefined);
  const overviewNotRead = partial("overview") && overview === null;
  const texts = useOverviewTexts();
  const characterLabels = useWinrateByCharacterLabels();
  const time = texts.avgRunTime;

  return (
    <div className="flex flex-col gap-4">
      <PartialFigures incomplete={partial("overview", "streaks")}>
        <div className="grid grid-cols-[repeat(auto-fill,minmax(150px,1fr))] gap-3" data-testid="kpi-cards">
          <KpiCard
            icon={<Trophy size={16} />}
            label={t("overview.total_runs")}
            value={stats ? fmt.number(stats.total_runs) : ""}
            sub={stats ? texts.record(stats.total_wins, stats.total_losses, stats.total_abandons) : undefined}
            loading={loading}
          />
          <KpiCard
            icon={<Percent size={16} />}
            label={t("overview.winrate")}
            value={stats ? fmt.percent(stats.winrate) : ""}
            sub={stats ? texts.wins(stats.total_wins) : undefined}
            communityValue={communityRate !== null ? fmt.percent(communityRate) : notRead(overviewNotRead)}
            communityLoading={kpiCommunityLoading}
            loading={loading}
          />
          <KpiCard
            icon={<Clock size={16} />}
            label={t("overview.avg_run_time")}
            value={stats ? time(stats.avg_run_time_ms) : ""}
            communityValue={communityRunTime ? time(communityRunTime) : notRead(overviewNotRead)}
            communityLoading={kpiCommunityLoading}
            loading={loading}
          />
          <KpiCard
            icon={<TrendingUp size={16} />}
            label={t("overview.max_ascension")}
            value={stats ? fmt.number(stats.max_ascension) : ""}
            communityValue={communityAscension !== null ? fmt.number(communityAscension, 1) : notRead(overviewNotRead)}
            communityLoading={kpiCommunityLoading}
            loading={loading}
          />
          <KpiCard
            icon={<User size={16} />}
            label={t("overview.most_played")}
            value={stats ? (stats.most_played_character ? characterShortName(stats.most_played_character, names) : "—") : ""}
            loading={loading}
          />
          <KpiCard icon={<Flame size={16} />} label={t("overview.win_streak")} value={stats ? fmt.number(stats.current_win_streak) : ""} sub={t("overview.current")} loading={loading} />
          <KpiCard
            icon={<Award size={16} />}
            label={t("overview.best_streak")}
            value={stats ? fmt.number(stats.best_win_streak) : ""}
            sub={t("overview.all_time")}
            communityValue={communityStreak !== null ? fmt.number(communityStreak, 1) : notRead(partial("streaks") && !community?.streaks)}
            communityLoading={kpiCommunityLoading}
            loading={loading}
          />
        </div>
      </PartialFigures>
      <div className="grid grid-cols-1 gap-4 xl:grid-cols-2">
        <PartialFigures incomplete={partial("winrates")}>
          <WinrateByCharacterChart
            data={stats?.by_character ?? []}
            loading={!stats || stats.by_character.length === 0}
            communityWinrates={community?.winrates ?? null}
            gameNames={names}
            labels={characterLabels}
            communityLabel={t("overview.community")}
            onBarClick={(character) =>
              openDrillDown(t("stats_page.drill_character", { character: characterShortName(character, names) }), () => runsOfCharacter(character))
            }
          />
        </PartialFigures>
        <PartialFigures incomplete={partial("winrates")}>
          <ChartSuspense title={t("overview.winrate_by_ascension")} loading={!stats || stats.by_character_ascension.length === 0}>
            <WinrateByAscensionChart
              byAscension={stats?.by_ascension ?? []}
              byCharacterAscension={stats?.by_character_ascension ?? []}
              communityWinrates={community?.winrates ?? null}
            />
          </ChartSuspense>
        </PartialFigures>
        <PartialFigures incomplete={partial("dailyStats")} className="xl:col-span-2">
          <LazyChart title={t("overview.results_over_time")} loading={!stats || stats.by_day.length === 0} releaseWhenHidden>
            <ResultsOverTimeChart
              byDay={stats?.by_day ?? []}
              byWeek={stats?.by_week ?? []}
              byMonth={stats?.by_month ?? []}
              communityDaily={community?.dailyStats ?? null}
            />
          </LazyChart>
        </PartialFigures>
      </div>
    </div>
  );
}
