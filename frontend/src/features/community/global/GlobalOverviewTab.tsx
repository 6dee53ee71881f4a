import { Percent, TrendingUp, Trophy, Users } from "lucide-react";
import { lazy, useMemo } from "react";
import { useTranslation } from "react-i18next";
import { useGameNames } from "../../../gameData";
import { useNumberFormat } from "../../../i18n";
import { ChartSuspense } from "../../stats/ChartSuspense";
import { KpiCard } from "../../stats/views/overview/KpiCard";
import { useOverviewTexts } from "../../stats/views/overview/useOverviewLabels";
import { WinrateByCharacterChart } from "../../stats/views/overview/WinrateByCharacterChart";
import { WinrateByVersionChart } from "../../stats/views/overview/WinrateByVersionChart";
import { winrateByAscension, winrateByCharacter, winrateByVersion } from "../figures/globalFigures";
import { PartialFigures } from "../page/CommunityNotices";
import { NOT_READ, VERSION_TAGS } from "../page/layout";
import { useCommunityCharacterLabels, useCommunityVersionLabels } from "../page/useCommunityLabels";
import type { GlobalTabProps } from "./tabProps";

const WinrateByAscensionChart = lazy(() => import("../../stats/views/overview/WinrateByAscensionChart"));

export default function GlobalOverviewTab({ data, filter, overview }: GlobalTabProps) {
  const { t } = useTranslation();
  const fmt = useNumberFormat();
  const names = useGameNames();
  const texts = useOverviewTexts();
  const characterLabels = useCommunityCharacterLabels();
  const versionLabels = useCommunityVersionLabels("overview.tooltip_runs");
  const { winrates, loading, incomplete } = data;
  const partialRates = incomplete.includes("winrates");
  // Filtered key figures are summed from the win rates; unfiltered ones are the overview as read.
  const partialKeyFigures = overview !== data.overview && partialRates;
  const byCharacter = useMemo(() => winrateByCharacter(winrates, filter), [winrates, filter]);
  const ascension = useMemo(() => winrateByAscension(winrates, filter), [winrates, filter]);
  const byVersion = useMemo(() => winrateByVersion(winrates, filter), [winrates, filter]);

  return (
    <div className="flex flex-col gap-4">
      <PartialFigures incomplete={partialKeyFigures}>
        <div className="grid grid-cols-[repeat(auto-fill,minmax(160px,1fr))] gap-3" data-testid="kpi-cards">
          <KpiCard
            icon={Trophy}
            label={t("community.kpi_total_runs")}
            value={overview ? fmt.number(overview.total_runs) : NOT_READ}
            sub={overview ? texts.record(overview.total_wins, overview.total_losses, overview.total_abandons) : undefined}
            loading={loading}
          />
          <KpiCard icon={Percent} label={t("community.kpi_global_winrate")} value={overview ? fmt.percent(Number(overview.global_winrate)) : NOT_READ} loading={loading} />
          <KpiCard icon={Users} label={t("community.kpi_players")} value={data.metadata ? fmt.number(data.metadata.total_contributors ?? 0) : NOT_READ} loading={loading} />
          <KpiCard icon={TrendingUp} label={t("community.kpi_avg_ascension")} value={data.overview ? fmt.number(data.overview.avg_ascension, 1) : NOT_READ} loading={loading} />
        </div>
      </PartialFigures>
      <div className="grid grid-cols-1 gap-4 xl:grid-cols-2">
        <PartialFigures incomplete={partialRates}>
          <WinrateByCharacterChart data={byCharacter} loading={!winrates} gameNames={names} labels={characterLabels} communityLabel={t("community.community")} />
        </PartialFigures>
        <PartialFigures incomplete={partialRates}>
          <ChartSuspense title={t("overview.winrate_by_ascension")} loading={!winrates}>
            <WinrateByAscensionChart
              byAscension={ascension.byAscension}
              byCharacterAscension={ascension.byCharacterAscension}
              communityWinrates={ascension.community}
            />
          </ChartSuspense>
        </PartialFigures>
        <PartialFigures incomplete={partialRates} className="xl:col-span-2">
          <WinrateByVersionChart data={byVersion} gameNames={names} versionTags={VERSION_TAGS} labels={versionLabels} loading={!winrates} />
        </PartialFigures>
      </div>
    </div>
  );
}
