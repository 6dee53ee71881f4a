import { ArrowUpDown, Users } from "lucide-react";
import type { ReactNode } from "react";
import { CardThumbnail } from "../../../../gameData";
import type { GameNames } from "../../types";
import { entityName } from "../shared/names";
import { cardNameColor, leadEntry, type CardGroup } from "./cardRows";
import { DeviationCell, NameCell } from "./cells";
import type { TableColumn } from "./SortableTable";
import type { SortKind } from "./sorting";

/** Wraps a card's cell in its hover tooltip; `upgraded` picks the card's upgraded text. */
export type RenderCardTooltip = (cardId: string, upgraded: boolean, children: ReactNode) => ReactNode;

interface CardKeyed {
  cardId: string;
  upgraded: boolean;
}

/** The card column: thumbnail and name in the card's colour; the upgraded sub-row indented, with "+". */
export function cardNameColumn<E extends CardKeyed>(
  header: string,
  gameNames: GameNames,
  renderCardTooltip: RenderCardTooltip | undefined,
): TableColumn<CardGroup<E>> {
  const wrapFor = (entry: E) => (renderCardTooltip ? (children: ReactNode) => renderCardTooltip(entry.cardId, entry.upgraded, children) : undefined);
  const nameOf = (entry: E) => entityName(entry.cardId, gameNames) + (entry.upgraded ? "+" : "");
  return {
    id: "card",
    header,
    align: "left",
    grow: true,
    sort: { kind: "text", value: (g) => entityName(g.cardId, gameNames) },
    cell: (g) => {
      const entry = leadEntry(g);
      return (
        <NameCell
          icon={<CardThumbnail cardId={entry.cardId} width={28} height={21} />}
          name={nameOf(entry)}
          style={{ color: cardNameColor(entry.cardId) }}
          className="font-medium"
          wrap={wrapFor(entry)}
        />
      );
    },
    subCell: (g) => (g.upgraded ? <NameCell name={nameOf(g.upgraded)} className="pl-9" wrap={wrapFor(g.upgraded)} /> : null),
  };
}

/**
 * A figure of a card's entries: the group sorts by its lead entry, and the
 * sub-row shows the upgraded entry's figure.
 */
export function cardFigureColumn<E>(spec: {
  id: string;
  header: ReactNode;
  title?: string;
  info?: string;
  community?: boolean;
  fromCommunity?: boolean;
  kind?: SortKind;
  value: (entry: E) => number | null;
  render: (entry: E, group: CardGroup<E>, sub: boolean) => ReactNode;
}): TableColumn<CardGroup<E>> {
  return {
    id: spec.id,
    header: spec.header,
    title: spec.title,
    info: spec.info,
    community: spec.community,
    fromCommunity: spec.fromCommunity,
    sort: { kind: spec.kind ?? "number", value: (g) => spec.value(leadEntry(g)) },
    cell: (g) => spec.render(leadEntry(g), g, false),
    subCell: (g) => (g.upgraded && g.base ? spec.render(g.upgraded, g, true) : null),
  };
}

/**
 * The community's figure of each card and the player's deviation from it, for
 * the time the user compares. The deviation sorts by its size whatever its
 * sign, so the largest differences either way come first.
 */
export function cardCommunityColumns<E extends { deviation: number | null }>(
  labels: { community_stats: string; deviation: string; pick_deviation_info: string },
  figure: { value: (entry: E) => number | null; render: (entry: E) => ReactNode },
): TableColumn<CardGroup<E>>[] {
  return [
    cardFigureColumn<E>({
      id: "community",
      header: <Users size={12} aria-hidden="true" />,
      title: labels.community_stats,
      community: true,
      value: figure.value,
      render: figure.render,
    }),
    cardFigureColumn<E>({
      id: "deviation",
      header: <ArrowUpDown size={12} aria-hidden="true" />,
      title: labels.deviation,
      info: labels.pick_deviation_info,
      fromCommunity: true,
      kind: "magnitude",
      value: (e) => e.deviation,
      render: (e) => <DeviationCell value={e.deviation} />,
    }),
  ];
}

/** Searchable name of a card group. */
export function cardGroupName(gameNames: GameNames): (group: CardGroup<CardKeyed>) => string {
  return (group) => entityName(group.cardId, gameNames);
}

export const hasBothEntries = (group: CardGroup<unknown>) => group.base !== null && group.upgraded !== null;
