import { useResultsOverTimeLabels } from "./useOverviewLabels";
import { ResultsOverTimeView, type ResultsOverTimeViewProps } from "./ResultsOverTimeView";

export type ResultsOverTimeChartProps = Omit<ResultsOverTimeViewProps, "labels">;

/** The results-over-time chart with its texts. Loaded lazily. */
export default function ResultsOverTimeChart(props: ResultsOverTimeChartProps) {
  const labels = useResultsOverTimeLabels();
  return <ResultsOverTimeView {...props} labels={labels} />;
}
