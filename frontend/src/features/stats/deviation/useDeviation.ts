import { useMemo } from "react";
import { localizedName } from "../../../gameData";
import type { CardPickRow, GameNames, RelicStatRow } from "../types";
import { statsCardType } from "../views/shared/catalogueRules";
import { cardDeviation, relicDeviation, type CommunityCardPickRow, type CommunityRelicRow, type Deviation } from "./deviation";

/** The player's signature and ignored cards against the community; null without both sides. */
export function useCardDeviation(
  personal: readonly CardPickRow[] | null | undefined,
  community: readonly CommunityCardPickRow[] | null | undefined,
  names: GameNames,
): Deviation | null {
  return useMemo(
    () => cardDeviation(personal, community, (id) => (statsCardType(id) === null ? null : localizedName(id, names))),
    [personal, community, names],
  );
}

/** The player's signature and ignored relics against the community; null without both sides. */
export function useRelicDeviation(
  personal: readonly RelicStatRow[] | null | undefined,
  community: readonly CommunityRelicRow[] | null | undefined,
  names: GameNames,
): Deviation | null {
  return useMemo(() => relicDeviation(personal, community, (id) => localizedName(id, names)), [personal, community, names]);
}
