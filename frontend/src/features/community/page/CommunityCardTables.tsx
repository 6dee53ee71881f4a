import { lazy, useMemo } from "react";
import { useTranslation } from "react-i18next";
import { ChartSuspense } from "../../stats/ChartSuspense";
import type { CommunityCardRow } from "../data";
import { cardCorrelationRows, cardPickRows } from "../figures/viewRows";

const CommunityCardPickRates = lazy(() => import("../views/CommunityCardPickRates"));
const CardCorrelationTable = lazy(() => import("../../stats/views/tables/CardCorrelationTable"));

export const CARD_TABLE_HEIGHT = 520;

export interface CommunityCardTablesProps {
  character: string;
  /** Null while unknown. */
  cardPicks: readonly CommunityCardRow[] | null;
  cardCorrelation: readonly CommunityCardRow[] | null;
}

/** The community's card figures of one character: its pick rates beside its correlation with victory. */
export function CommunityCardTables({ character, cardPicks, cardCorrelation }: CommunityCardTablesProps) {
  const { t } = useTranslation();
  const picks = useMemo(() => cardPickRows(cardPicks ?? [], character), [cardPicks, character]);
  const correlation = useMemo(() => cardCorrelationRows(cardCorrelation ?? [], character), [cardCorrelation, character]);
  return (
    <div className="grid grid-cols-1 gap-4 xl:grid-cols-2">
      <ChartSuspense title={t("community.table_card_picks")} height={CARD_TABLE_HEIGHT} raw loading={!cardPicks}>
        <CommunityCardPickRates data={picks} height={CARD_TABLE_HEIGHT} />
      </ChartSuspense>
      <ChartSuspense title={t("tables.card_correlation_title")} height={CARD_TABLE_HEIGHT} raw loading={!cardCorrelation}>
        <CardCorrelationTable data={correlation} height={CARD_TABLE_HEIGHT} />
      </ChartSuspense>
    </div>
  );
}
