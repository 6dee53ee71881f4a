import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { useGameNames } from "../../../gameData";
import { useNumberFormat } from "../../../i18n";
import { CausesOfDeathView, type CausesOfDeathViewProps } from "../../stats/views/runCharts/CausesOfDeathView";
import { useCausesOfDeathLabels } from "../../stats/views/runCharts/useRunChartLabels";

export type CommunityCausesOfDeathProps = Omit<CausesOfDeathViewProps, "labels" | "gameNames">;

/** The causes-of-death ring over community deaths: its own title, and the tooltip counts deaths of all players. */
export default function CommunityCausesOfDeath(props: CommunityCausesOfDeathProps) {
  const { t } = useTranslation();
  const fmt = useNumberFormat();
  const base = useCausesOfDeathLabels();
  const gameNames = useGameNames();
  const labels = useMemo(
    () => ({
      ...base,
      title: t("community.chart_top_deaths"),
      deaths: (count: number, percent: string) => base.withDetail(`${fmt.number(count)} ${t("community.deaths", { count })}`, percent),
    }),
    [base, t, fmt],
  );
  return <CausesOfDeathView {...props} labels={labels} gameNames={gameNames} />;
}
