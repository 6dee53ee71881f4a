import { useMemo } from "react";
import { useLocalStorage } from "../../../../app/useLocalStorage";
import { Callout, CharacterSelectCallout, ChartCard } from "../../../../ui";
import type { AncientActRow, AncientEloRow, AncientStatRow, GameNames } from "../../types";
import { AncientBlessingsTable } from "./AncientBlessingsTable";
import type { RenderRelicTooltip } from "./BlessingCells";
import { buildCommunityIndex, buildEloIndex, type CommunityAncientRow } from "./blessings";
import { ColumnMenu } from "./ColumnMenu";
import {
  communityAvailable,
  DEFAULT_COLUMNS_STORAGE_KEY,
  DEFAULT_SORT,
  DEFAULT_SORT_STORAGE_KEY,
  defaultColumnVisibility,
  eloAvailable,
  nextSort,
  parseColumnVisibility,
  parseSort,
  type ColumnKey,
  type ColumnVisibility,
  type SortState,
} from "./columns";
import { buildSections } from "./grouping";
import type { AncientsLabels } from "./labels";

export interface CharacterOption {
  value: string;
  label: string;
}

export interface AncientsTableProps {
  ancientStats: readonly AncientStatRow[];
  ancientActs: readonly AncientActRow[];
  ancientElos: readonly AncientEloRow[];
  /** The win rate of all runs under the current filter, in percent. */
  baselineWinratePct?: number | null;
  /** The one character the statistics are filtered to ("CHARACTER.IRONCLAD"), if any. */
  filteredCharacter?: string | null;
  communityAncientStats?: readonly CommunityAncientRow[] | null;
  communityBaselineWinratePct?: number | null;
  communityLoading?: boolean;
  gameNames: GameNames;
  characterOptions?: readonly CharacterOption[];
  onSelectCharacter?: (character: string) => void;
  labels: AncientsLabels;
  renderRelicTooltip?: RenderRelicTooltip;
  sortStorageKey?: string;
  columnsStorageKey?: string;
}

const NO_OPTIONS: readonly CharacterOption[] = [];

/** The whole ancients tab: one card per ancient met, grouped by the act it is met in. */
export function AncientsTable({
  ancientStats,
  ancientActs,
  ancientElos,
  baselineWinratePct = 0,
  filteredCharacter = null,
  communityAncientStats = null,
  communityBaselineWinratePct = null,
  communityLoading = false,
  gameNames,
  characterOptions = NO_OPTIONS,
  onSelectCharacter,
  labels,
  renderRelicTooltip,
  sortStorageKey = DEFAULT_SORT_STORAGE_KEY,
  columnsStorageKey = DEFAULT_COLUMNS_STORAGE_KEY,
}: AncientsTableProps) {
  const [sort, setSort] = useLocalStorage<SortState>(sortStorageKey, DEFAULT_SORT, parseSort);
  const [visible, setVisible] = useLocalStorage<ColumnVisibility>(columnsStorageKey, defaultColumnVisibility(), parseColumnVisibility);

  const hasCommunityRows = communityAncientStats != null;
  const availability = {
    elo: eloAvailable(filteredCharacter, ancientElos.length),
    community: communityAvailable(hasCommunityRows, filteredCharacter, communityLoading),
  };

  const sections = useMemo(() => buildSections(ancientStats, ancientActs), [ancientStats, ancientActs]);
  const eloIndex = useMemo(() => buildEloIndex(ancientElos, filteredCharacter), [ancientElos, filteredCharacter]);
  const communityIndex = useMemo(() => buildCommunityIndex(communityAncientStats), [communityAncientStats]);

  if (ancientStats.length === 0) {
    return (
      <ChartCard raw>
        <p className="py-10 text-center text-sm text-gray-500">{labels.empty}</p>
      </ChartCard>
    );
  }

  const onSort = (key: ColumnKey) => setSort((current) => nextSort(current, key));

  return (
    <div className="flex min-w-0 flex-col gap-4">
      <Callout>{labels.hint}</Callout>
      {hasCommunityRows && !filteredCharacter && (
        <CharacterSelectCallout characters={characterOptions} onSelect={(character) => onSelectCharacter?.(character)} label={labels.pickCharacter} />
      )}
      <ColumnMenu visible={visible} availability={availability} onChange={setVisible} labels={labels} />
      {sections.map((section) => (
        <section key={section.actIndex ?? "unknown"} className="flex flex-col gap-3">
          <h2 className="border-b border-gray-700/60 pb-1 text-sm font-semibold tracking-wide text-gray-300 uppercase">
            {section.actIndex === null ? labels.unknownAct : labels.act(section.actIndex + 1)}
          </h2>
          {section.ancients.map((ancient) => (
            <AncientBlessingsTable
              key={ancient.ancientId}
              ancientId={ancient.ancientId}
              blessings={ancient.blessings}
              baselineWinratePct={baselineWinratePct}
              communityBaselineWinratePct={communityBaselineWinratePct}
              eloIndex={eloIndex}
              showEloColumn={availability.elo}
              communityIndex={communityIndex}
              showCommunity={availability.community}
              visibleColumns={visible}
              gameNames={gameNames}
              sort={sort}
              onSort={onSort}
              labels={labels}
              renderRelicTooltip={renderRelicTooltip}
            />
          ))}
        </section>
      ))}
    </div>
  );
}
