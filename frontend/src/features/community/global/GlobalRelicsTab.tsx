import { lazy, useMemo } from "react";
import { useTranslation } from "react-i18next";
import { ChartSuspense } from "../../stats/ChartSuspense";
import { relicFigures, relicTotals } from "../figures/globalFigures";
import { PartialFigures } from "../page/CommunityNotices";
import type { GlobalTabProps } from "./tabProps";

const CommunityRelicWinrates = lazy(() => import("../views/CommunityRelicWinrates"));

export default function GlobalRelicsTab({ data, filter }: GlobalTabProps) {
  const { t } = useTranslation();
  const { relics, winrates, incomplete } = data;
  const rows = useMemo(() => relicFigures(relics, filter), [relics, filter]);
  const totals = useMemo(() => relicTotals(winrates, filter), [winrates, filter]);
  return (
    <PartialFigures incomplete={incomplete.includes("relics") || incomplete.includes("winrates")}>
      <ChartSuspense title={t("community.table_relics")} raw loading={!relics}>
        <CommunityRelicWinrates data={rows} totalWins={totals.wins} totalLosses={totals.losses} />
      </ChartSuspense>
    </PartialFigures>
  );
}
