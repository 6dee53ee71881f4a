import { lazy, useMemo } from "react";
import { useTranslation } from "react-i18next";
import { CharacterSelectCallout } from "../../../ui";
import { ChartSuspense } from "../../stats/ChartSuspense";
import type { AncientActRow } from "../../stats/types";
import { numberOrNull } from "../figures/localFilters";
import { ancientRows } from "../figures/viewRows";
import { PartialFigures } from "../page/CommunityNotices";
import type { GlobalTabProps } from "./tabProps";

const AncientsTable = lazy(() => import("../../stats/views/ancients/AncientsTableModule"));

/** The global page's own choice of sort and columns, apart from the statistics page's. */
export const ANCIENTS_SORT_KEY = "zorv:global-stats-ancients-sort";
export const ANCIENTS_COLUMNS_KEY = "zorv:global-stats-ancients-columns";

const NO_ELOS: never[] = [];

export default function GlobalAncientsTab({ data, filter, overview, character, characterOptions, selectCharacter }: GlobalTabProps) {
  const { t } = useTranslation();
  const { ancients, ancientActs, incomplete } = data;
  const rows = useMemo(() => ancientRows(ancients ?? [], filter), [ancients, filter]);
  if (!character) return <CharacterSelectCallout characters={characterOptions} onSelect={selectCharacter} label={t("community.select_character_hint")} />;
  if (!ancients) return <p className="py-10 text-center text-sm text-gray-400">{t("community.loading")}</p>;
  return (
    <PartialFigures incomplete={incomplete.includes("ancients") || incomplete.includes("ancientActs") || incomplete.includes("winrates")}>
      <ChartSuspense title={t("stats_page.tab_ancients")} raw>
        <AncientsTable
          ancientStats={rows}
          ancientActs={(ancientActs ?? []) as unknown as AncientActRow[]}
          ancientElos={NO_ELOS}
          baselineWinratePct={numberOrNull(overview?.global_winrate) ?? 0}
          filteredCharacter={character}
          characterOptions={characterOptions}
          onSelectCharacter={selectCharacter}
          sortStorageKey={ANCIENTS_SORT_KEY}
          columnsStorageKey={ANCIENTS_COLUMNS_KEY}
        />
      </ChartSuspense>
    </PartialFigures>
  );
}
