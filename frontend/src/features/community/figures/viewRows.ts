// The statistics views draw personal summary rows; the community pages hand them
// community rows in the same slots, turned into the shapes the views read.
import type { AncientStatRow, CardPickRow, DeckCardStatRow } from "../../stats/types";
import type { CommunityCardRow, CommunityRow } from "../data";
import { count, selectedCharacter, type LocalFilter } from "./localFilters";

/** Community card picks as pick-rate rows: offers and picks of one card in one upgrade state. */
export function cardPickRows(rows: readonly CommunityCardRow[], character: string): CardPickRow[] {
  return rows
    .filter((row) => typeof row.card_id === "string" && row.card_id !== "")
    .map((row) => {
      const offered = count(row.times_offered);
      const picked = count(row.times_picked);
      return {
        card_id: row.card_id as string,
        character,
        upgraded: row.is_upgraded === true,
        offered,
        picked,
        pick_rate: offered > 0 ? (picked / offered) * 100 : null,
      };
    });
}

/** Community card correlations as deck-card rows; the counts stay as the service sent them (the view reads them defensively). */
export function cardCorrelationRows(rows: readonly CommunityCardRow[], character: string): DeckCardStatRow[] {
  return rows
    .filter((row) => typeof row.card_id === "string" && row.card_id !== "")
    .map((row) => ({ ...(row as unknown as DeckCardStatRow), character, upgraded: row.is_upgraded === true }));
}

/** The ancient rows of the chosen characters, in the slot of the personal blessing rows. */
export function ancientRows(rows: readonly CommunityRow[], filter: LocalFilter): AncientStatRow[] {
  return rows.filter((row) => selectedCharacter(row, filter)) as unknown as AncientStatRow[];
}
