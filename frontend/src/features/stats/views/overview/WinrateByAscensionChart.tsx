import { useLocalStorage } from "../../../../app/useLocalStorage";
import { useGameNames } from "../../../../gameData";
import { isAscensionMode, type AscensionMode } from "./ascension";
import { useWinrateByAscensionLabels } from "./useOverviewLabels";
import { WinrateByAscensionView, type WinrateByAscensionViewProps } from "./WinrateByAscensionView";

/** Where the chosen mode survives restarts. */
export const ASCENSION_MODE_STORAGE_KEY = "zorv:ascension-chart-mode";

const asMode = (value: unknown): AscensionMode => (isAscensionMode(value) ? value : "merged");

export type WinrateByAscensionChartProps = Omit<WinrateByAscensionViewProps, "labels" | "gameNames" | "mode" | "onModeChange">;

/** The ascension chart with its texts, the game names and the remembered mode. Loaded lazily. */
export default function WinrateByAscensionChart(props: WinrateByAscensionChartProps) {
  const labels = useWinrateByAscensionLabels();
  const gameNames = useGameNames();
  const [mode, setMode] = useLocalStorage<AscensionMode>(ASCENSION_MODE_STORAGE_KEY, "merged", asMode);
  return <WinrateByAscensionView {...props} labels={labels} gameNames={gameNames} mode={mode} onModeChange={setMode} />;
}
