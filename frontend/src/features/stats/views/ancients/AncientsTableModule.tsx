import { useMemo, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useGameNames } from "../../../../gameData";
import { useNumberFormat } from "../../../../i18n";
import { RelicHoverTooltip } from "../../../runDetail";
import { AncientsTable, type AncientsTableProps } from "./AncientsTable";
import { translateAncientsLabels } from "./translatedLabels";

export type AncientsTableModuleProps = Omit<AncientsTableProps, "labels" | "gameNames" | "renderRelicTooltip">;

const renderRelicTooltip = (relicId: string, children: ReactNode) => <RelicHoverTooltip relicId={relicId}>{children}</RelicHoverTooltip>;

/** The ancients table with the interface's texts and the game's names; loaded on first use. */
export default function AncientsTableModule(props: AncientsTableModuleProps) {
  const { t } = useTranslation("ui");
  const fmt = useNumberFormat();
  const gameNames = useGameNames();
  const labels = useMemo(() => translateAncientsLabels(t, fmt), [t, fmt]);
  return <AncientsTable {...props} labels={labels} gameNames={gameNames} renderRelicTooltip={renderRelicTooltip} />;
}
