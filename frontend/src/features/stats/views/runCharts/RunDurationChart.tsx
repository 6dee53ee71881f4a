import { RunDurationView, type RunDurationViewProps } from "./RunDurationView";
import { useRunDurationLabels } from "./useRunChartLabels";

export type RunDurationChartProps = Omit<RunDurationViewProps, "labels">;

/** Loaded on first use: the spread of run durations, with the interface's texts. */
export default function RunDurationChart(props: RunDurationChartProps) {
  return <RunDurationView {...props} labels={useRunDurationLabels()} />;
}
