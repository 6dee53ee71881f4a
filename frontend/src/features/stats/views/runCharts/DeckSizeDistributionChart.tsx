import { DeckSizeDistributionView, type DeckSizeDistributionViewProps } from "./DeckSizeDistributionView";
import { useDeckSizeLabels } from "./useRunChartLabels";

export type DeckSizeDistributionChartProps = Omit<DeckSizeDistributionViewProps, "labels">;

/** Loaded on first use: final deck sizes of wins and losses, with the interface's texts. */
export default function DeckSizeDistributionChart(props: DeckSizeDistributionChartProps) {
  return <DeckSizeDistributionView {...props} labels={useDeckSizeLabels()} />;
}
