import type { ReactNode } from "react";
import { useGameNames } from "../../../../gameData";
import { PotionHoverTooltip } from "../../../runDetail";
import { PotionStatsView, type PotionStatsViewProps } from "./PotionStatsView";
import { usePotionStatsLabels } from "./useTableLabels";

export type PotionStatsTableProps = Omit<PotionStatsViewProps, "labels" | "gameNames" | "renderPotionTooltip">;

const renderPotionTooltip = (potionId: string, children: ReactNode) => <PotionHoverTooltip potionId={potionId}>{children}</PotionHoverTooltip>;

/** The potion usage table with its texts, names and potion tooltips; loaded on first use. */
export default function PotionStatsTable(props: PotionStatsTableProps) {
  const labels = usePotionStatsLabels();
  const gameNames = useGameNames();
  return <PotionStatsView {...props} labels={labels} gameNames={gameNames} renderPotionTooltip={renderPotionTooltip} />;
}
