import { CARDS, getCardType, type CardType } from "../../../../gameData";

/**
 * Whether this build carries the game's card table. The source ships without it
 * (a packager imports it); then no card has a catalogue type, and leaving out
 * "cards the catalogue does not know" would empty every card view.
 */
export const CARD_TABLE_SHIPPED = Object.keys(CARDS).length > 0;

/**
 * The card's type for the statistics views: the catalogue's, "unknown" for any
 * card when the build carries no card table, and null for a card missing from a
 * catalogue that has one (such cards are left out of the card views).
 */
export function statsCardType(cardId: string, cardTableShipped = CARD_TABLE_SHIPPED): CardType | "unknown" | null {
  const type = getCardType(cardId);
  if (type) return type;
  return cardTableShipped ? null : "unknown";
}
