import { useGameNames } from "../../../../gameData";
import { CausesOfDeathView, type CausesOfDeathViewProps } from "./CausesOfDeathView";
import { useCausesOfDeathLabels } from "./useRunChartLabels";

export type CausesOfDeathChartProps = Omit<CausesOfDeathViewProps, "labels" | "gameNames">;

/** Loaded on first use: the causes-of-death ring with the interface's texts and names. */
export default function CausesOfDeathChart(props: CausesOfDeathChartProps) {
  return <CausesOfDeathView {...props} labels={useCausesOfDeathLabels()} gameNames={useGameNames()} />;
}
