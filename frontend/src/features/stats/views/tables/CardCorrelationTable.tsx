import type { ReactNode } from "react";
import { useGameNames } from "../../../../gameData";
import { CardHoverTooltip } from "../../../runDetail";
import { CardCorrelationView, type CardCorrelationViewProps } from "./CardCorrelationView";
import { useCardCorrelationLabels } from "./useTableLabels";

export type CardCorrelationTableProps = Omit<CardCorrelationViewProps, "labels" | "gameNames" | "renderCardTooltip">;

const renderCardTooltip = (cardId: string, upgraded: boolean, children: ReactNode) => (
  <CardHoverTooltip cardId={cardId} currentUpgradeLevel={upgraded ? 1 : 0}>
    {children}
  </CardHoverTooltip>
);

/** The card / victory correlation table with its texts, names and card tooltips; loaded on first use. */
export default function CardCorrelationTable(props: CardCorrelationTableProps) {
  const labels = useCardCorrelationLabels();
  const gameNames = useGameNames();
  return <CardCorrelationView {...props} labels={labels} gameNames={gameNames} renderCardTooltip={renderCardTooltip} />;
}
