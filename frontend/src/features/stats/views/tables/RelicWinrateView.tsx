import { useMemo, useState, type ReactNode } from "react";
import { BetaBadge, rarityTextClass, RelicIcon } from "../../../../gameData";
import { useNumberFormat } from "../../../../i18n";
import { SearchBox, ToggleChip } from "../../../../ui";
import type { GameNames, RelicStatRow } from "../../types";
import { entityName } from "../shared/names";
import { DeviationCell, NameCell, PercentText } from "./cells";
import { showsCommunity, type CommunityRelicRow } from "./community";
import { relicRarityLabel, type RelicWinrateLabels } from "./labels";
import { buildRelicEntries, type RelicEntry } from "./relicRows";
import { fuzzyFilter } from "./search";
import { SortableTable, StatsTableCard, type TableColumn } from "./SortableTable";
import { RELIC_SHOP_ONLY_KEY, usePersistedFlag } from "./usePersistedFlag";

export type RenderRelicTooltip = (relicId: string, children: ReactNode) => ReactNode;

export interface RelicWinrateViewProps {
  data: readonly RelicStatRow[] | null | undefined;
  totalWins: number;
  totalLosses: number;
  communityData?: readonly CommunityRelicRow[] | null;
  communityLoading?: boolean;
  gameNames: GameNames;
  labels: RelicWinrateLabels;
  renderRelicTooltip?: RenderRelicTooltip;
  className?: string;
  loading?: boolean;
  height?: number;
}

function RelicDelta({ value }: { value: number | null }) {
  const fmt = useNumberFormat();
  if (value === null) return <span className="text-gray-600">{fmt.signedPercent(null)}</span>;
  if (value > 0) return <span className="text-emerald-400">↑ {fmt.signedPercent(value)}</span>;
  if (value < 0) return <span className="text-red-400">↓ {fmt.signedPercent(value)}</span>;
  return <span className="text-gray-400">{fmt.signedPercent(value)}</span>;
}

/** How often each relic stood in won and in lost runs, and the win rate with it against the community's. */
export function RelicWinrateView({
  data,
  totalWins,
  totalLosses,
  communityData,
  communityLoading = false,
  gameNames,
  labels,
  renderRelicTooltip,
  className,
  loading = false,
  height,
}: RelicWinrateViewProps) {
  const [query, setQuery] = useState("");
  const [shopOnly, setShopOnly] = usePersistedFlag(RELIC_SHOP_ONLY_KEY);
  const withCommunity = showsCommunity(communityData, communityLoading);

  const entries = useMemo(
    () => buildRelicEntries(data ?? [], totalWins, totalLosses, communityData, shopOnly),
    [data, totalWins, totalLosses, communityData, shopOnly],
  );
  const shown = useMemo(() => fuzzyFilter(entries, query, (e) => entityName(e.relicId, gameNames)), [entries, query, gameNames]);

  const columns = useMemo(() => {
    const list: TableColumn<RelicEntry>[] = [
      {
        id: "relic",
        header: labels.col_relic,
        align: "left",
        grow: true,
        sort: { kind: "text", value: (e) => entityName(e.relicId, gameNames) },
        cell: (e) => (
          <NameCell
            icon={<RelicIcon relicId={e.relicId} size={28} className="shrink-0" />}
            name={entityName(e.relicId, gameNames)}
            className={`font-medium ${rarityTextClass(e.rarity)}`}
            badge={<BetaBadge entityType="relics" entityId={e.relicId} variant="inline" />}
            wrap={renderRelicTooltip ? (children) => renderRelicTooltip(e.relicId, children) : undefined}
          />
        ),
      },
      {
        id: "rarity",
        header: labels.col_rarity,
        align: "left",
        optional: true,
        sort: { kind: "text", value: (e) => relicRarityLabel(e.rarity, labels) },
        cell: (e) => <span className={rarityTextClass(e.rarity)}>{relicRarityLabel(e.rarity, labels)}</span>,
      },
      {
        id: "in_wins",
        header: labels.col_in_wins,
        sort: { kind: "number", value: (e) => e.inWins },
        cell: (e) => <PercentText value={e.inWins} className="text-emerald-400" />,
      },
      {
        id: "in_losses",
        header: labels.col_in_losses,
        sort: { kind: "number", value: (e) => e.inLosses },
        cell: (e) => <PercentText value={e.inLosses} className="text-red-400" />,
      },
      {
        id: "delta",
        header: labels.delta,
        info: labels.delta_info,
        sort: { kind: "number", value: (e) => e.delta },
        cell: (e) => <RelicDelta value={e.delta} />,
      },
    ];
    if (withCommunity) {
      list.push(
        {
          id: "community",
          header: labels.community,
          community: true,
          sort: { kind: "number", value: (e) => e.communityWinrate },
          cell: (e) => <PercentText value={e.communityWinrate} />,
        },
        {
          id: "deviation",
          header: labels.deviation_short,
          fromCommunity: true,
          info: labels.relic_deviation_info,
          sort: { kind: "magnitude", value: (e) => e.deviation },
          cell: (e) => <DeviationCell value={e.deviation} />,
        },
      );
    }
    return list;
  }, [labels, gameNames, renderRelicTooltip, withCommunity]);

  const actions = (
    <>
      <SearchBox value={query} onChange={setQuery} placeholder={labels.search} />
      <ToggleChip active={shopOnly} onChange={setShopOnly}>
        <span className="whitespace-nowrap">{labels.shop_only}</span>
      </ToggleChip>
    </>
  );

  return (
    <StatsTableCard
      title={labels.relic_winrate_title}
      actions={actions}
      disclaimer={labels.relic_disclaimer}
      loading={loading}
      className={className}
      height={height}
    >
      <SortableTable
        columns={columns}
        rows={shown}
        rowKey={(e) => e.relicId}
        defaultSort={{ column: "delta", direction: "desc" }}
        communityLoading={communityLoading}
        emptyText={labels.no_data}
        fill={height !== undefined}
      />
    </StatsTableCard>
  );
}
