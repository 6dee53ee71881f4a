import { GoldByActView, type GoldByActViewProps } from "./GoldByActView";
import { useGoldByActLabels } from "./useRunChartLabels";

export type GoldByActChartProps = Omit<GoldByActViewProps, "labels">;

/** Loaded on first use: gold flows per act, with the interface's texts. */
export default function GoldByActChart(props: GoldByActChartProps) {
  return <GoldByActView {...props} labels={useGoldByActLabels()} />;
}
