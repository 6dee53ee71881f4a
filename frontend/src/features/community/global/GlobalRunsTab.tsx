import { lazy, useMemo } from "react";
import { useTranslation } from "react-i18next";
import { ChartSuspense } from "../../stats/ChartSuspense";
import { deckSizeFigures } from "../figures/globalFigures";
import { PartialFigures } from "../page/CommunityNotices";
import { CommunityEncounterCards } from "../page/CommunityEncounterCards";
import type { GlobalTabProps } from "./tabProps";

const DeckSizeDistributionChart = lazy(() => import("../../stats/views/runCharts/DeckSizeDistributionChart"));

export default function GlobalRunsTab({ data, filter, deckSizeBrush, onDeckSizeBrush }: GlobalTabProps) {
  const { t } = useTranslation();
  const { deaths, damageTaken, deckSizes, incomplete } = data;
  const deckRows = useMemo(() => deckSizeFigures(deckSizes, filter), [deckSizes, filter]);

  return (
    <div className="grid grid-cols-1 gap-4 xl:grid-cols-2">
      <CommunityEncounterCards
        deaths={deaths}
        damageTaken={damageTaken}
        filter={filter}
        deathsIncomplete={incomplete.includes("deaths")}
        damageIncomplete={incomplete.includes("damageTaken")}
      />
      <PartialFigures incomplete={incomplete.includes("deckSizes")} className="xl:col-span-2">
        <ChartSuspense title={t("stats_run.deck_sizes")} loading={!deckSizes}>
          <DeckSizeDistributionChart data={deckRows} brushRange={deckSizeBrush} onBrushChange={onDeckSizeBrush} />
        </ChartSuspense>
      </PartialFigures>
    </div>
  );
}
