import type { ReactNode } from "react";
import { useGameNames } from "../../../../gameData";
import { CardHoverTooltip } from "../../../runDetail";
import { CardPickRatesView, type CardPickRatesViewProps } from "./CardPickRatesView";
import { useCardPickRatesLabels } from "./useTableLabels";

export type CardPickRatesTableProps = Omit<CardPickRatesViewProps, "labels" | "gameNames" | "renderCardTooltip">;

const renderCardTooltip = (cardId: string, upgraded: boolean, children: ReactNode) => (
  <CardHoverTooltip cardId={cardId} currentUpgradeLevel={upgraded ? 1 : 0}>
    {children}
  </CardHoverTooltip>
);

/** The card pick-rate table with its texts, names and card tooltips; loaded on first use. */
export default function CardPickRatesTable(props: CardPickRatesTableProps) {
  const labels = useCardPickRatesLabels();
  const gameNames = useGameNames();
  return <CardPickRatesView {...props} labels={labels} gameNames={gameNames} renderCardTooltip={renderCardTooltip} />;
}
