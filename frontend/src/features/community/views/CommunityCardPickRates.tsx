import { useMemo, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useGameNames } from "../../../gameData";
import { CardHoverTooltip } from "../../runDetail";
import { CardPickRatesView, type CardPickRatesViewProps } from "../../stats/views/tables/CardPickRatesView";
import { useCardPickRatesLabels } from "../../stats/views/tables/useTableLabels";

export type CommunityCardPickRatesProps = Omit<CardPickRatesViewProps, "labels" | "gameNames" | "renderCardTooltip">;

const renderCardTooltip = (cardId: string, upgraded: boolean, children: ReactNode) => (
  <CardHoverTooltip cardId={cardId} currentUpgradeLevel={upgraded ? 1 : 0}>
    {children}
  </CardHoverTooltip>
);

/** The pick-rate table over the community's offers, under the community pages' title. */
export default function CommunityCardPickRates(props: CommunityCardPickRatesProps) {
  const { t } = useTranslation();
  const base = useCardPickRatesLabels();
  const gameNames = useGameNames();
  const labels = useMemo(() => ({ ...base, card_pick_rates_title: t("community.table_card_picks") }), [base, t]);
  return <CardPickRatesView {...props} labels={labels} gameNames={gameNames} renderCardTooltip={renderCardTooltip} />;
}
