import { useMemo, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useGameNames } from "../../../gameData";
import { RelicHoverTooltip } from "../../runDetail";
import { RelicWinrateView, type RelicWinrateViewProps } from "../../stats/views/tables/RelicWinrateView";
import { useRelicWinrateLabels } from "../../stats/views/tables/useTableLabels";

export type CommunityRelicWinratesProps = Omit<RelicWinrateViewProps, "labels" | "gameNames" | "renderRelicTooltip">;

const renderRelicTooltip = (relicId: string, children: ReactNode) => <RelicHoverTooltip relicId={relicId}>{children}</RelicHoverTooltip>;

/** The relic table over the community's runs, under the community pages' title. */
export default function CommunityRelicWinrates(props: CommunityRelicWinratesProps) {
  const { t } = useTranslation();
  const base = useRelicWinrateLabels();
  const gameNames = useGameNames();
  const labels = useMemo(() => ({ ...base, relic_winrate_title: t("community.table_relics") }), [base, t]);
  return <RelicWinrateView {...props} labels={labels} gameNames={gameNames} renderRelicTooltip={renderRelicTooltip} />;
}
