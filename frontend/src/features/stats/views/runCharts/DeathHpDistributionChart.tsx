import { DeathHpDistributionView, type DeathHpDistributionViewProps } from "./DeathHpDistributionView";
import { useDeathHpLabels } from "./useRunChartLabels";

export type DeathHpDistributionChartProps = Omit<DeathHpDistributionViewProps, "labels">;

/** Loaded on first use: the maximum HP of runs not won, with the interface's texts. */
export default function DeathHpDistributionChart(props: DeathHpDistributionChartProps) {
  return <DeathHpDistributionView {...props} labels={useDeathHpLabels()} />;
}
