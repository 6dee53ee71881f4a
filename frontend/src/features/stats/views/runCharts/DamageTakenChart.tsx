import { useGameNames, usePowerNames } from "../../../../gameData";
import { DamageTakenView, type DamageTakenViewProps } from "./DamageTakenView";
import { useDamageTakenLabels } from "./useRunChartLabels";

export type DamageTakenChartProps = Omit<DamageTakenViewProps, "labels" | "gameNames" | "powerNames">;

/** Loaded on first use: damage per encounter with the interface's texts, names and monster tooltips. */
export default function DamageTakenChart(props: DamageTakenChartProps) {
  return <DamageTakenView {...props} labels={useDamageTakenLabels()} gameNames={useGameNames()} powerNames={usePowerNames()} />;
}
