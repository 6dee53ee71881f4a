import { ArrowUpDown } from "lucide-react";
import { useMemo, useState } from "react";
import type { DeckCardStatRow, GameNames } from "../../types";
import { cardCommunityColumns, cardFigureColumn, cardGroupName, cardNameColumn, hasBothEntries, type RenderCardTooltip } from "./cardColumns";
import { buildCardCorrelationGroups, upgradeDifference, type CardCorrelationEntry, type CardGroup } from "./cardRows";
import { DifferenceNote, PercentText, SignedPercentText } from "./cells";
import { showsCommunity, type CommunityCardCorrelationRow } from "./community";
import type { CardCorrelationLabels } from "./labels";
import { fuzzyFilter } from "./search";
import { SearchAndToggle } from "./SearchAndToggle";
import type { TableColumn } from "./SortableTable";
import { signTone, type Tone } from "./sorting";
import { StatsTable } from "./StatsTable";
import { HIDE_BASIC_CARDS_KEY, usePersistedFlag } from "./usePersistedFlag";

export interface CardCorrelationViewProps {
  data: readonly DeckCardStatRow[] | null | undefined;
  communityData?: readonly CommunityCardCorrelationRow[] | null;
  communityLoading?: boolean;
  gameNames: GameNames;
  labels: CardCorrelationLabels;
  renderCardTooltip?: RenderCardTooltip;
  className?: string;
  loading?: boolean;
  height?: number;
}

type Group = CardGroup<CardCorrelationEntry>;

/** Any lead counts for a delta, and an even split is neither good nor bad. */
const DELTA_CLASS: Readonly<Record<Tone, string>> = { up: "text-emerald-400", down: "text-red-400", level: "text-gray-400" };

/** How much more often each card stood in won final decks than in lost ones. */
export function CardCorrelationView({
  data,
  communityData,
  communityLoading = false,
  gameNames,
  labels,
  renderCardTooltip,
  className,
  loading = false,
  height,
}: CardCorrelationViewProps) {
  const [query, setQuery] = useState("");
  const [hideBasic, setHideBasic] = usePersistedFlag(HIDE_BASIC_CARDS_KEY);
  const withCommunity = showsCommunity(communityData, communityLoading);

  const groups = useMemo(() => buildCardCorrelationGroups(data ?? [], communityData, hideBasic), [data, communityData, hideBasic]);
  const shown = useMemo(() => fuzzyFilter(groups, query, cardGroupName(gameNames)), [groups, query, gameNames]);

  const columns = useMemo(() => {
    const list: TableColumn<Group>[] = [
      cardNameColumn<CardCorrelationEntry>(labels.col_card, gameNames, renderCardTooltip),
      cardFigureColumn<CardCorrelationEntry>({
        id: "in_wins",
        header: labels.col_in_wins,
        value: (e) => e.inWins,
        render: (e, _g, sub) => <PercentText value={e.inWins} className={sub ? "text-emerald-400/70" : "text-emerald-400"} />,
      }),
      cardFigureColumn<CardCorrelationEntry>({
        id: "in_losses",
        header: labels.col_in_losses,
        value: (e) => e.inLosses,
        render: (e, _g, sub) => <PercentText value={e.inLosses} className={sub ? "text-red-400/70" : "text-red-400"} />,
      }),
      cardFigureColumn<CardCorrelationEntry>({
        id: "delta",
        header: <ArrowUpDown size={12} aria-hidden="true" />,
        title: labels.delta,
        info: labels.delta_info,
        value: (e) => e.delta,
        render: (e, g, sub) => (
          <>
            <SignedPercentText value={e.delta} className={`${DELTA_CLASS[signTone(e.delta ?? 0)]} ${sub ? "opacity-70" : ""}`} />
            {sub && <DifferenceNote value={upgradeDifference(g, (x) => x.delta)} />}
          </>
        ),
      }),
    ];
    if (withCommunity) {
      list.push(
        ...cardCommunityColumns<CardCorrelationEntry>(labels, {
          value: (e) => e.communityDelta,
          render: (e) => <SignedPercentText value={e.communityDelta} />,
        }),
      );
    }
    return list;
  }, [labels, gameNames, renderCardTooltip, withCommunity]);

  return (
    <StatsTable
      title={labels.card_correlation_title}
      actions={
        <SearchAndToggle
          query={query}
          onQuery={setQuery}
          placeholder={labels.search}
          toggled={hideBasic}
          onToggle={setHideBasic}
          toggleLabel={labels.hide_starter}
        />
      }
      disclaimer={labels.card_disclaimer}
      loading={loading}
      className={className}
      height={height}
      columns={columns}
      rows={shown}
      rowKey={(g) => g.cardId}
      defaultSort={{ column: "delta", direction: "desc" }}
      hasSubRow={hasBothEntries}
      communityLoading={communityLoading}
      emptyText={labels.no_data}
    />
  );
}
