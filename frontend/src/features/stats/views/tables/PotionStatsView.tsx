import { useMemo, type ReactNode } from "react";
import { PotionIcon } from "../../../../gameData";
import type { GameNames, PotionStatRow } from "../../types";
import { CountText, PercentText } from "./cells";
import { showsCommunity, type CommunityPotionRow } from "./community";
import { communityColumns, entityNameColumn } from "./entityColumns";
import type { PotionStatsLabels } from "./labels";
import { buildPotionEntries, type PotionEntry } from "./potionRows";
import type { TableColumn } from "./SortableTable";
import { StatsTable } from "./StatsTable";

export type RenderPotionTooltip = (potionId: string, children: ReactNode) => ReactNode;

export interface PotionStatsViewProps {
  data: readonly PotionStatRow[] | null | undefined;
  communityData?: readonly CommunityPotionRow[] | null;
  communityLoading?: boolean;
  gameNames: GameNames;
  labels: PotionStatsLabels;
  renderPotionTooltip?: RenderPotionTooltip;
  className?: string;
  loading?: boolean;
  height?: number;
}

/** How often each potion was offered and drunk. */
export function PotionStatsView({
  data,
  communityData,
  communityLoading = false,
  gameNames,
  labels,
  renderPotionTooltip,
  className,
  loading = false,
  height,
}: PotionStatsViewProps) {
  const withCommunity = showsCommunity(communityData, communityLoading);
  const entries = useMemo(() => buildPotionEntries(data ?? [], communityData), [data, communityData]);

  const columns = useMemo(() => {
    const list: TableColumn<PotionEntry>[] = [
      entityNameColumn<PotionEntry>({
        id: "potion",
        header: labels.col_potion,
        gameNames,
        idOf: (e) => e.potionId,
        icon: (e) => <PotionIcon potionId={e.potionId} size={28} className="shrink-0" />,
        renderTooltip: renderPotionTooltip,
      }),
      { id: "obtained", header: labels.col_obtained, sort: { kind: "number", value: (e) => e.obtained }, cell: (e) => <CountText value={e.obtained} /> },
      { id: "used", header: labels.col_used, sort: { kind: "number", value: (e) => e.used }, cell: (e) => <CountText value={e.used} /> },
      {
        id: "use_rate",
        header: labels.col_use_rate,
        sort: { kind: "number", value: (e) => e.useRate },
        cell: (e) => <PercentText value={e.useRate} className="text-emerald-400" />,
      },
    ];
    if (withCommunity) {
      list.push(
        ...communityColumns<PotionEntry>({
          header: labels.community,
          deviationHeader: labels.deviation_short,
          deviationInfo: labels.potion_deviation_info,
          rate: (e) => e.communityUseRate,
        }),
      );
    }
    list.push({
      id: "wasted",
      header: labels.col_wasted,
      sort: { kind: "number", value: (e) => e.wasted },
      cell: (e) => <CountText value={e.wasted} className={e.wasted > 0 ? "text-amber-400" : "text-gray-500"} />,
    });
    return list;
  }, [labels, gameNames, renderPotionTooltip, withCommunity]);

  return (
    <StatsTable
      title={labels.potion_title}
      loading={loading}
      className={className}
      height={height}
      columns={columns}
      rows={entries}
      rowKey={(e) => e.potionId}
      defaultSort={{ column: "obtained", direction: "desc" }}
      communityLoading={communityLoading}
      emptyText={labels.no_data}
    />
  );
}
