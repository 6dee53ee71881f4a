import { lazy, useMemo } from "react";
import { useTranslation } from "react-i18next";
import { ChartSuspense } from "../../stats/ChartSuspense";
import type { CommunityCardRow } from "../data";
import { cardCorrelationRows, cardPickRows } from "../figures/viewRows";
import { PartialFigures } from "./CommunityNotices";

const CommunityCardPickRates = lazy(() => import("../views/CommunityCardPickRates"));
const CardCorrelationTable = lazy(() => import("../../stats/views/tables/CardCorrelationTable"));

export const CARD_TABLE_HEIGHT = 520;

export interface CommunityCardTablesProps {
  character: string;
  /** Null while unknown. */
  cardPicks: readonly CommunityCardRow[] | null;
  cardCorrelation: readonly CommunityCardRow[] | null;
  /** Whether the rows shown are only part of them: a read failed on the way. */
  picksIncomplete: boolean;
  correlationIncomplete: boolean;
}

/** The community's card figures of one character: its pick rates beside its correlation with victory. */
export function CommunityCardTables({ character, cardPicks, cardCorrelation, picksIncomplete, correlationIncomplete }: CommunityCardTablesProps) {
  const { t } = useTranslation();
  const picks = useMemo(() => cardPickRows(cardPicks ?? [], character), [cardPicks, character]);
  const correlation = useMemo(() => cardCorrelationRows(cardCorrelation ?? [], character), [cardCorrelation, character]);
  return (
    <div className="grid grid-cols-1 gap-4 xl:grid-cols-2">
      <PartialFigures incomplete={picksIncomplete}>
        <ChartSuspense title={t("community.table_card_picks")} height={CARD_TABLE_HEIGHT} raw loading={!cardPicks}>
          <CommunityCardPickRates data={picks} height={CARD_TABLE_HEIGHT} />
        </ChartSuspense>
      </PartialFigures>
      <PartialFigures incomplete={correlationIncomplete}>
        <ChartSuspense title={t("tables.card_correlation_title")} height={CARD_TABLE_HEIGHT} raw loading={!cardCorrelation}>
          <CardCorrelationTable data={correlation} height={CARD_TABLE_HEIGHT} />
        </ChartSuspense>
      </PartialFigures>
    </div>
  );
}
