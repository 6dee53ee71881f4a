import { lazy } from "react";
import { useTranslation } from "react-i18next";
import { useGameNames } from "../../../gameData";
import { CharacterSelectCallout, LazyChart } from "../../../ui";
import { DeviationPlaceholder, RelicDeviationSummary } from "../deviation/DeviationSummary";
import { useRelicDeviation } from "../deviation/useDeviation";
import { PartialFigures } from "../../community/page/CommunityNotices";
import { partialOverlay, type StatsTabProps } from "./tabProps";

const RelicTierList = lazy(() => import("../views/tables/RelicTierListModule"));
const RelicWinrateTable = lazy(() => import("../views/tables/RelicWinrateTable"));
const PotionStatsTable = lazy(() => import("../views/tables/PotionStatsTable"));

export const RELIC_MIN_RUNS = 3;

export default function RelicsTab(props: StatsTabProps) {
  const { stats, compareCommunity, communityData, communityLoading, communityRelicsLoading, characterOptions, setCharacters } = props;
  const { t } = useTranslation();
  const names = useGameNames();
  const community = compareCommunity ? communityData : null;
  const relicsLoading = compareCommunity && (communityLoading || communityRelicsLoading);
  const relicRows = community?.relicStats ?? null;
  const deviation = useRelicDeviation(stats?.relic_stats, relicRows, names);
  const loading = stats === null;
  const partial = partialOverlay(props);

  return (
    <div className="flex flex-col gap-4">
      {compareCommunity && !relicRows && !relicsLoading && (
        <CharacterSelectCallout characters={characterOptions} onSelect={(c) => setCharacters([c])} label={t("stats_page.callout_relics")} />
      )}
      {/* A panel or list that shows nothing of a failed read carries no line; the relic table below them does. */}
      {compareCommunity &&
        (relicsLoading && !relicRows ? (
          <DeviationPlaceholder />
        ) : (
          deviation && (
            <PartialFigures incomplete={partial("relicStats")}>
              <RelicDeviationSummary deviation={deviation} />
            </PartialFigures>
          )
        ))}
      {(relicRows || relicsLoading) && (
        <PartialFigures incomplete={partial("relicStats") && (relicRows?.length ?? 0) > 0}>
          <LazyChart title={t("tables.tier_list_title")} raw>
            <RelicTierList communityData={relicRows ?? []} personalData={stats?.relic_stats ?? []} loading={relicsLoading && !relicRows} />
          </LazyChart>
        </PartialFigures>
      )}
      {/* The two tables keep their own heights, so a line under the shorter one follows it, not the taller. */}
      <div className="grid grid-cols-1 items-start gap-4 xl:grid-cols-2">
        <PartialFigures incomplete={partial("relicStats")}>
          <LazyChart title={t("tables.relic_winrate_title", { count: RELIC_MIN_RUNS, min: RELIC_MIN_RUNS })} raw loading={loading}>
            <RelicWinrateTable
              data={stats?.relic_stats ?? []}
              totalWins={stats?.total_wins ?? 0}
              totalLosses={stats?.total_losses ?? 0}
              communityData={relicRows}
              communityLoading={relicsLoading}
            />
          </LazyChart>
        </PartialFigures>
        <PartialFigures incomplete={partial("potionStats")}>
          <LazyChart title={t("tables.potion_title")} raw loading={loading}>
            <PotionStatsTable data={stats?.potion_stats ?? []} communityData={community?.potionStats ?? null} communityLoading={relicsLoading} />
          </LazyChart>
        </PartialFigures>
      </div>
    </div>
  );
}
