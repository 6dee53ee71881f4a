import { useMemo, useState, type ReactNode } from "react";
import { BetaBadge, rarityTextClass, RelicIcon } from "../../../../gameData";
import { useNumberFormat } from "../../../../i18n";
import type { GameNames, RelicStatRow } from "../../types";
import { entityName } from "../shared/names";
import { PercentText } from "./cells";
import { showsCommunity, type CommunityRelicRow } from "./community";
import { communityColumns, entityNameColumn } from "./entityColumns";
import { relicRarityLabel, type RelicWinrateLabels } from "./labels";
import { buildRelicEntries, type RelicEntry } from "./relicRows";
import { fuzzyFilter } from "./search";
import { SearchAndToggle } from "./SearchAndToggle";
import type { TableColumn } from "./SortableTable";
import { StatsTable } from "./StatsTable";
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
      entityNameColumn<RelicEntry>({
        id: "relic",
        header: labels.col_relic,
        gameNames,
        idOf: (e) => e.relicId,
        icon: (e) => <RelicIcon relicId={e.relicId} size={28} className="shrink-0" />,
        badge: (e) => <BetaBadge entityType="relics" entityId={e.relicId} variant="inline" />,
        renderTooltip: renderRelicTooltip,
      }),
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
        ...communityColumns<RelicEntry>({
          header: labels.community,
          deviationHeader: labels.deviation_short,
          deviationInfo: labels.relic_deviation_info,
          rate: (e) => e.communityWinrate,
        }),
      );
    }
    return list;
  }, [labels, gameNames, renderRelicTooltip, withCommunity]);

  return (
    <StatsTable
      title={labels.relic_winrate_title}
      actions={
        <SearchAndToggle
          query={query}
          onQuery={setQuery}
          placeholder={labels.search}
          toggled={shopOnly}
          onToggle={setShopOnly}
          toggleLabel={labels.shop_only}
        />
      }
      disclaimer={labels.relic_disclaimer}
      loading={loading}
      className={className}
      height={height}
      columns={columns}
      rows={shown}
      rowKey={(e) => e.relicId}
      defaultSort={{ column: "delta", direction: "desc" }}
      communityLoading={communityLoading}
      emptyText={labels.no_data}
    />
  );
}
