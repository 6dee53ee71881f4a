import { lazy, useMemo } from "react";
import { useTranslation } from "react-i18next";
import { ChartSuspense } from "../../stats/ChartSuspense";
import { damageFigures, deathFigures, deckSizeFigures } from "../figures/globalFigures";
import { PartialFigures } from "../page/CommunityNotices";
import { ENCOUNTER_CARD_HEIGHT } from "../page/layout";
import type { GlobalTabProps } from "./tabProps";

const CommunityCausesOfDeath = lazy(() => import("../views/CommunityCausesOfDeath"));
const CommunityDamageTaken = lazy(() => import("../views/CommunityDamageTaken"));
const DeckSizeDistributionChart = lazy(() => import("../../stats/views/runCharts/DeckSizeDistributionChart"));

export default function GlobalRunsTab({ data, filter, deckSizeBrush, onDeckSizeBrush }: GlobalTabProps) {
  const { t } = useTranslation();
  const { deaths, damageTaken, deckSizes, incomplete } = data;
  const deathRows = useMemo(() => deathFigures(deaths, filter), [deaths, filter]);
  const damageRows = useMemo(() => damageFigures(damageTaken, filter), [damageTaken, filter]);
  const deckRows = useMemo(() => deckSizeFigures(deckSizes, filter), [deckSizes, filter]);

  return (
    <div className="grid grid-cols-1 gap-4 xl:grid-cols-2">
      <PartialFigures incomplete={incomplete.includes("deaths")}>
        <ChartSuspense title={t("community.chart_top_deaths")} height={ENCOUNTER_CARD_HEIGHT} loading={!deaths}>
          <CommunityCausesOfDeath data={deathRows} />
        </ChartSuspense>
      </PartialFigures>
      <PartialFigures incomplete={incomplete.includes("damageTaken")}>
        <ChartSuspense title={t("community.chart_damage_taken")} height={ENCOUNTER_CARD_HEIGHT} loading={!damageTaken}>
          <CommunityDamageTaken data={damageRows} />
        </ChartSuspense>
      </PartialFigures>
      <PartialFigures incomplete={incomplete.includes("deckSizes")} className="xl:col-span-2">
        <ChartSuspense title={t("stats_run.deck_sizes")} loading={!deckSizes}>
          <DeckSizeDistributionChart data={deckRows} brushRange={deckSizeBrush} onBrushChange={onDeckSizeBrush} />
        </ChartSuspense>
      </PartialFigures>
    </div>
  );
}
