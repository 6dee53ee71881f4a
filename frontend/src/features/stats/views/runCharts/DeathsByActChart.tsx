import { useGameNames } from "../../../../gameData";
import { DeathsByActView, type DeathsByActViewProps } from "./DeathsByActView";
import { useDeathsByActLabels } from "./useRunChartLabels";

export type DeathsByActChartProps = Omit<DeathsByActViewProps, "labels" | "gameNames">;

/** Loaded on first use: deaths per act and encounter type, with the interface's texts and names. */
export default function DeathsByActChart(props: DeathsByActChartProps) {
  return <DeathsByActView {...props} labels={useDeathsByActLabels()} gameNames={useGameNames()} />;
}
