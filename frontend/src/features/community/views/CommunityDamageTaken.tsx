import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { useGameNames, usePowerNames } from "../../../gameData";
import { DamageTakenView, type DamageTakenViewProps } from "../../stats/views/runCharts/DamageTakenView";
import { useDamageTakenLabels } from "../../stats/views/runCharts/useRunChartLabels";

export type CommunityDamageTakenProps = Omit<DamageTakenViewProps, "labels" | "gameNames" | "powerNames">;

/** Damage per encounter over the community's fights, under the community pages' title. */
export default function CommunityDamageTaken(props: CommunityDamageTakenProps) {
  const { t } = useTranslation();
  const base = useDamageTakenLabels();
  const gameNames = useGameNames();
  const powerNames = usePowerNames();
  const labels = useMemo(() => ({ ...base, title: t("community.chart_damage_taken") }), [base, t]);
  return <DamageTakenView {...props} labels={labels} gameNames={gameNames} powerNames={powerNames} />;
}
