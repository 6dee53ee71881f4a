/**
 * The relic and the potion tables list one entity a row and compare it with the
 * community the same way; these are the columns they have in common.
 */

import type { ReactNode } from "react";
import { rarityTextClass } from "../../../../gameData";
import type { GameNames } from "../../types";
import { entityName } from "../shared/names";
import { DeviationCell, NameCell, PercentText } from "./cells";
import type { TableColumn } from "./SortableTable";

/** The name column: picture and name in the rarity's colour, sorted by the name the player reads. */
export function entityNameColumn<E extends { rarity: string | null }>(options: {
  id: string;
  header: string;
  gameNames: GameNames;
  idOf: (entry: E) => string;
  icon: (entry: E) => ReactNode;
  badge?: (entry: E) => ReactNode;
  renderTooltip?: (id: string, children: ReactNode) => ReactNode;
}): TableColumn<E> {
  const { id, header, gameNames, idOf, icon, badge, renderTooltip } = options;
  return {
    id,
    header,
    align: "left",
    grow: true,
    sort: { kind: "text", value: (e) => entityName(idOf(e), gameNames) },
    cell: (e) => (
      <NameCell
        icon={icon(e)}
        name={entityName(idOf(e), gameNames)}
        className={`font-medium ${rarityTextClass(e.rarity)}`}
        badge={badge?.(e)}
        wrap={renderTooltip ? (children) => renderTooltip(idOf(e), children) : undefined}
      />
    ),
  };
}

/**
 * The community's rate and the player's deviation from it, for the time the user
 * compares. The deviation sorts by its size whatever its sign, so the largest
 * differences either way come first.
 */
export function communityColumns<E extends { deviation: number | null }>(options: {
  header: string;
  deviationHeader: string;
  deviationInfo: string;
  rate: (entry: E) => number | null;
}): TableColumn<E>[] {
  return [
    {
      id: "community",
      header: options.header,
      community: true,
      sort: { kind: "number", value: options.rate },
      cell: (e) => <PercentText value={options.rate(e)} />,
    },
    {
      id: "deviation",
      header: options.deviationHeader,
      fromCommunity: true,
      info: options.deviationInfo,
      sort: { kind: "magnitude", value: (e) => e.deviation },
      cell: (e) => <DeviationCell value={e.deviation} />,
    },
  ];
}
