import type { ReactNode } from "react";
import { useGameNames } from "../../../../gameData";
import { RelicHoverTooltip } from "../../../runDetail";
import { RelicWinrateView, type RelicWinrateViewProps } from "./RelicWinrateView";
import { useRelicWinrateLabels } from "./useTableLabels";

export type RelicWinrateTableProps = Omit<RelicWinrateViewProps, "labels" | "gameNames" | "renderRelicTooltip">;

const renderRelicTooltip = (relicId: string, children: ReactNode) => <RelicHoverTooltip relicId={relicId}>{children}</RelicHoverTooltip>;

/** The relic win-rate table with its texts, names and relic tooltips; loaded on first use. */
export default function RelicWinrateTable(props: RelicWinrateTableProps) {
  const labels = useRelicWinrateLabels();
  const gameNames = useGameNames();
  return <RelicWinrateView {...props} labels={labels} gameNames={gameNames} renderRelicTooltip={renderRelicTooltip} />;
}
