import { HpByActView, type HpByActViewProps } from "./HpByActView";
import { useHpByActLabels } from "./useRunChartLabels";

export type HpByActChartProps = Omit<HpByActViewProps, "labels">;

/** Loaded on first use: average HP per act of wins and losses, with the interface's texts. */
export default function HpByActChart(props: HpByActChartProps) {
  return <HpByActView {...props} labels={useHpByActLabels()} />;
}
