import { useMemo, useState } from "react";
import { CARD_TYPE_TEXT_CLASS } from "../../../../gameData";
import { SearchBox } from "../../../../ui";
import type { CardPickRow, GameNames } from "../../types";
import { cardCommunityColumns, cardFigureColumn, cardGroupName, cardNameColumn, hasBothEntries, type RenderCardTooltip } from "./cardColumns";
import { buildCardPickGroups, filterCardType, upgradeDifference, type CardGroup, type CardPickEntry, type CardTypeChoice, type StatsCardType } from "./cardRows";
import { CountText, DifferenceNote, PercentText } from "./cells";
import { showsCommunity, type CommunityCardPickRow } from "./community";
import type { CardPickRatesLabels } from "./labels";
import { fuzzyFilter } from "./search";
import type { TableColumn } from "./SortableTable";
import { StatsTable } from "./StatsTable";

export interface CardPickRatesViewProps {
  data: readonly CardPickRow[] | null | undefined;
  communityData?: readonly CommunityCardPickRow[] | null;
  communityLoading?: boolean;
  gameNames: GameNames;
  labels: CardPickRatesLabels;
  renderCardTooltip?: RenderCardTooltip;
  className?: string;
  loading?: boolean;
  height?: number;
}

const TYPE_CHOICES: readonly CardTypeChoice[] = ["all", "attack", "skill", "power"];

type Group = CardGroup<CardPickEntry>;

function typeLabel(type: StatsCardType, labels: CardPickRatesLabels): string {
  return labels[`type_${type}`];
}

/** Card pick rates with the upgraded entry of each card under its base entry. */
export function CardPickRatesView({
  data,
  communityData,
  communityLoading = false,
  gameNames,
  labels,
  renderCardTooltip,
  className,
  loading = false,
  height,
}: CardPickRatesViewProps) {
  const [query, setQuery] = useState("");
  const [type, setType] = useState<CardTypeChoice>("all");
  const withCommunity = showsCommunity(communityData, communityLoading);

  const groups = useMemo(() => buildCardPickGroups(data ?? [], communityData), [data, communityData]);
  const shown = useMemo(() => fuzzyFilter(filterCardType(groups, type), query, cardGroupName(gameNames)), [groups, type, query, gameNames]);

  const columns = useMemo(() => {
    const list: TableColumn<Group>[] = [
      cardNameColumn<CardPickEntry>(labels.col_card, gameNames, renderCardTooltip),
      {
        id: "type",
        header: labels.col_type,
        align: "left",
        optional: true,
        sort: { kind: "text", value: (g) => typeLabel(g.type, labels) },
        cell: (g) => <span className={CARD_TYPE_TEXT_CLASS[g.type] ?? "text-gray-500"}>{typeLabel(g.type, labels)}</span>,
      },
      cardFigureColumn<CardPickEntry>({
        id: "offered",
        header: labels.col_offered,
        value: (e) => e.offered,
        render: (e) => <CountText value={e.offered} />,
      }),
      cardFigureColumn<CardPickEntry>({
        id: "picked",
        header: labels.col_picked,
        value: (e) => e.picked,
        render: (e) => <CountText value={e.picked} />,
      }),
      cardFigureColumn<CardPickEntry>({
        id: "pick_rate",
        header: labels.col_pick_rate,
        value: (e) => e.pickRate,
        render: (e, g, sub) => (
          <>
            <PercentText value={e.pickRate} className={sub ? "text-emerald-400/70" : "text-emerald-400"} />
            {sub && <DifferenceNote value={upgradeDifference(g, (x) => x.pickRate)} />}
          </>
        ),
      }),
    ];
    if (withCommunity) {
      list.push(
        ...cardCommunityColumns<CardPickEntry>(labels, {
          value: (e) => e.communityPickRate,
          render: (e) => <PercentText value={e.communityPickRate} />,
        }),
      );
    }
    return list;
  }, [labels, gameNames, renderCardTooltip, withCommunity]);

  const actions = (
    <>
      <SearchBox value={query} onChange={setQuery} placeholder={labels.search} />
      <select
        value={type}
        onChange={(e) => setType(e.target.value as CardTypeChoice)}
        aria-label={labels.col_type}
        className="rounded border border-gray-600 bg-gray-900 px-1.5 py-0.5 text-xs text-gray-200 outline-none focus:border-gray-400"
      >
        {TYPE_CHOICES.map((choice) => (
          <option key={choice} value={choice}>
            {choice === "all" ? labels.type_all : typeLabel(choice, labels)}
          </option>
        ))}
      </select>
    </>
  );

  return (
    <StatsTable
      title={labels.card_pick_rates_title}
      actions={actions}
      loading={loading}
      className={className}
      height={height}
      columns={columns}
      rows={shown}
      rowKey={(g) => g.cardId}
      defaultSort={{ column: "offered", direction: "desc" }}
      hasSubRow={hasBothEntries}
      communityLoading={communityLoading}
      emptyText={labels.no_match}
    />
  );
}
