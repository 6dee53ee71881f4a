import { useMemo, type ReactNode } from "react";
import { PotionIcon, rarityTextClass } from "../../../../gameData";
import type { GameNames, PotionStatRow } from "../../types";
import { entityName } from "../shared/names";
import { CountText, DeviationCell, NameCell, PercentText } from "./cells";
import { showsCommunity, type CommunityPotionRow } from "./community";
import type { PotionStatsLabels } from "./labels";
import { buildPotionEntries, type PotionEntry } from "./potionRows";
import { SortableTable, StatsTableCard, type TableColumn } from "./SortableTable";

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
      {
        id: "potion",
        header: labels.col_potion,
        align: "left",
        grow: true,
        sort: { kind: "text", value: (e) => entityName(e.potionId, gameNames) },
        cell: (e) => (
          <NameCell
            icon={<PotionIcon potionId={e.potionId} size={28} className="shrink-0" />}
            name={entityName(e.potionId, gameNames)}
            className={`font-medium ${rarityTextClass(e.rarity)}`}
            wrap={renderPotionTooltip ? (children) => renderPotionTooltip(e.potionId, children) : undefined}
          />
        ),
      },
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
        {
          id: "community",
          header: labels.community,
          community: true,
          sort: { kind: "number", value: (e) => e.communityUseRate },
          cell: (e) => <PercentText value={e.communityUseRate} />,
        },
        {
          id: "deviation",
          header: labels.deviation_short,
          fromCommunity: true,
          info: labels.potion_deviation_info,
          sort: { kind: "magnitude", value: (e) => e.deviation },
          cell: (e) => <DeviationCell value={e.deviation} />,
        },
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
    <StatsTableCard title={labels.potion_title} loading={loading} className={className} height={height}>
      <SortableTable
        columns={columns}
        rows={entries}
        rowKey={(e) => e.potionId}
        defaultSort={{ column: "obtained", direction: "desc" }}
        communityLoading={communityLoading}
        emptyText={labels.no_data}
        fill={height !== undefined}
      />
    </StatsTableCard>
  );
}
