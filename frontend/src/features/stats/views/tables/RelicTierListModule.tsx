import { useGameNames } from "../../../../gameData";
import { RelicTierList, type RelicTierListProps } from "./RelicTierList";
import { useRelicTierListLabels } from "./useTableLabels";

export type RelicTierListModuleProps = Omit<RelicTierListProps, "labels" | "gameNames">;

/** The community relic tier list with its texts and names, for pages that load it on first use. */
export default function RelicTierListModule(props: RelicTierListModuleProps) {
  const labels = useRelicTierListLabels();
  const gameNames = useGameNames();
  return <RelicTierList {...props} labels={labels} gameNames={gameNames} />;
}
