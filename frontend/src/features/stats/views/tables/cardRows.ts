import { getCardColor, getCardRarity, type CardType } from "../../../../gameData";
import { getCharacterColor } from "../../../../ui";
import type { CardPickRow, DeckCardStatRow } from "../../types";
import { statsCardType } from "../shared/catalogueRules";
import { percentOf } from "../shared/series";
import { count, idOf, type CommunityCardCorrelationRow, type CommunityCardPickRow } from "./community";
import { shareDelta } from "./shareDelta";

/** Fewer offers than this, base and upgraded together, say nothing about a pick rate. */
export const MIN_CARD_OFFERS = 3;
/** Fewer final decks than this, won and lost together, say nothing about a correlation. */
export const MIN_CARD_DECKS = 3;

export type StatsCardType = CardType | "unknown";
export type CardTypeChoice = "all" | CardType;

/** What the card tables ask the game-data catalogue; tests hand in their own. */
export interface CardCatalogue {
  /** The card's type; "unknown" when the build has no card table; null for a card a shipped table lacks. */
  typeOf(cardId: string): StatsCardType | null;
  /** The catalogue's colour: a character name ("ironclad"), "colorless", "curse"… */
  colorOf(cardId: string): string | null;
  rarityOf(cardId: string): string | null;
}

export const GAME_CARD_CATALOGUE: CardCatalogue = {
  typeOf: (cardId) => statsCardType(cardId),
  colorOf: (cardId) => getCardColor(cardId),
  rarityOf: (cardId) => getCardRarity(cardId),
};

/** One card: its plain entry and its upgraded entry, either of which may be missing (not both). */
export interface CardGroup<E> {
  cardId: string;
  type: StatsCardType;
  base: E | null;
  upgraded: E | null;
}

/** The entry a group sorts and searches by: the plain one, else the upgraded one. */
export function leadEntry<E>(group: CardGroup<E>): E {
  return (group.base ?? group.upgraded)!;
}

/** The upgraded entry's figure minus the plain entry's, when the card has both and both figures exist. */
export function upgradeDifference<E>(group: CardGroup<E>, figure: (entry: E) => number | null): number | null {
  if (!group.base || !group.upgraded) return null;
  const upgraded = figure(group.upgraded);
  const base = figure(group.base);
  return upgraded === null || base === null ? null : upgraded - base;
}

/** The name colour of a card: its character's colour, grey for colourless and unknown cards. */
export function cardNameColor(cardId: string, catalogue: CardCatalogue = GAME_CARD_CATALOGUE): string {
  const color = catalogue.colorOf(cardId);
  return getCharacterColor(color ? `CHARACTER.${color.toUpperCase()}` : null);
}

/** The type select keeps one type; a card of unknown type only shows under "all". */
export function filterCardType<E>(groups: readonly CardGroup<E>[], choice: CardTypeChoice): CardGroup<E>[] {
  return choice === "all" ? [...groups] : groups.filter((g) => g.type === choice);
}

const cardKey = (cardId: string, upgraded: boolean) => `${upgraded ? "+" : "-"}${cardId}`;

/** Sums `add` into one accumulator per key, keeping the order keys were first met. */
function sumBy<R, A>(rows: readonly R[], keyOf: (row: R) => string, empty: () => A, add: (acc: A, row: R) => void): Map<string, A> {
  const sums = new Map<string, A>();
  for (const row of rows) {
    const key = keyOf(row);
    let acc = sums.get(key);
    if (!acc) {
      acc = empty();
      sums.set(key, acc);
    }
    add(acc, row);
  }
  return sums;
}

interface Keyed {
  cardId: string;
  upgraded: boolean;
}

/**
 * Pairs the summed entries into one group per card, dropping cards the
 * catalogue rules leave out and those `keep` rejects.
 */
function groupCards<E extends Keyed>(
  entries: Iterable<E>,
  catalogue: CardCatalogue,
  keep: (group: CardGroup<E>) => boolean,
): CardGroup<E>[] {
  const groups = new Map<string, CardGroup<E>>();
  for (const entry of entries) {
    let group = groups.get(entry.cardId);
    if (!group) {
      const type = catalogue.typeOf(entry.cardId);
      if (type === null) continue;
      group = { cardId: entry.cardId, type, base: null, upgraded: null };
      groups.set(entry.cardId, group);
    }
    if (entry.upgraded) group.upgraded = entry;
    else group.base = entry;
  }
  return [...groups.values()].filter(keep);
}

export interface CardPickEntry {
  cardId: string;
  upgraded: boolean;
  offered: number;
  picked: number;
  pickRate: number;
  communityPickRate: number | null;
  deviation: number | null;
}

/** The pick-rate table's cards: summed over characters per card and upgrade state. */
export function buildCardPickGroups(
  rows: readonly CardPickRow[],
  community: readonly CommunityCardPickRow[] | null | undefined,
  catalogue: CardCatalogue = GAME_CARD_CATALOGUE,
): CardGroup<CardPickEntry>[] {
  const own = sumBy(
    rows,
    (r) => cardKey(r.card_id, r.upgraded),
    () => ({ offered: 0, picked: 0 }),
    (acc, r) => {
      acc.offered += count(r.offered);
      acc.picked += count(r.picked);
    },
  );
  const theirs = sumBy(
    community ?? [],
    (r) => cardKey(idOf(r.card_id), r.is_upgraded === true),
    () => ({ offered: 0, picked: 0 }),
    (acc, r) => {
      acc.offered += count(r.times_offered);
      acc.picked += count(r.times_picked);
    },
  );

  const entries: CardPickEntry[] = [];
  for (const row of rows) {
    const key = cardKey(row.card_id, row.upgraded);
    const sums = own.get(key);
    if (!sums) continue;
    own.delete(key);
    const pickRate = percentOf(sums.picked, sums.offered);
    const other = theirs.get(key);
    const communityPickRate = other ? percentOf(other.picked, other.offered) : null;
    entries.push({
      cardId: row.card_id,
      upgraded: row.upgraded,
      offered: sums.offered,
      picked: sums.picked,
      pickRate,
      communityPickRate,
      deviation: communityPickRate === null ? null : pickRate - communityPickRate,
    });
  }
  return groupCards(entries, catalogue, (g) => (g.base?.offered ?? 0) + (g.upgraded?.offered ?? 0) >= MIN_CARD_OFFERS);
}

export interface CardCorrelationEntry {
  cardId: string;
  upgraded: boolean;
  /** Won and lost final decks holding the card. */
  decksWon: number;
  decksLost: number;
  /** Shares of won and lost runs whose final deck held the card, in percent. */
  inWins: number;
  inLosses: number;
  /** inWins − inLosses; null while the card's runs hold no won or no lost one. */
  delta: number | null;
  communityDelta: number | null;
  deviation: number | null;
}

interface DeckSums {
  inWins: number;
  inLosses: number;
  totalWins: number;
  totalLosses: number;
}

const emptyDeckSums = (): DeckSums => ({ inWins: 0, inLosses: 0, totalWins: 0, totalLosses: 0 });

function addDeckSums(acc: DeckSums, row: { in_wins?: unknown; in_losses?: unknown; total_wins?: unknown; total_losses?: unknown }): void {
  acc.inWins += count(row.in_wins);
  acc.inLosses += count(row.in_losses);
  acc.totalWins += count(row.total_wins);
  acc.totalLosses += count(row.total_losses);
}

const deckDelta = (s: DeckSums) => shareDelta(percentOf(s.inWins, s.totalWins), percentOf(s.inLosses, s.totalLosses), s.totalWins, s.totalLosses);

/** The correlation table's cards; with `hideBasic`, the starter cards are left out. */
export function buildCardCorrelationGroups(
  rows: readonly DeckCardStatRow[],
  community: readonly CommunityCardCorrelationRow[] | null | undefined,
  hideBasic: boolean,
  catalogue: CardCatalogue = GAME_CARD_CATALOGUE,
): CardGroup<CardCorrelationEntry>[] {
  const own = sumBy(rows, (r) => cardKey(r.card_id, r.upgraded), emptyDeckSums, addDeckSums);
  const theirs = sumBy(community ?? [], (r) => cardKey(idOf(r.card_id), r.is_upgraded === true), emptyDeckSums, addDeckSums);

  const entries: CardCorrelationEntry[] = [];
  for (const row of rows) {
    const key = cardKey(row.card_id, row.upgraded);
    const sums = own.get(key);
    if (!sums) continue;
    own.delete(key);
    const inWins = percentOf(sums.inWins, sums.totalWins);
    const inLosses = percentOf(sums.inLosses, sums.totalLosses);
    const delta = shareDelta(inWins, inLosses, sums.totalWins, sums.totalLosses);
    const other = theirs.get(key);
    const communityDelta = other ? deckDelta(other) : null;
    entries.push({
      cardId: row.card_id,
      upgraded: row.upgraded,
      decksWon: sums.inWins,
      decksLost: sums.inLosses,
      inWins,
      inLosses,
      delta,
      communityDelta,
      deviation: delta === null || communityDelta === null ? null : delta - communityDelta,
    });
  }
  const decks = (e: CardCorrelationEntry | null) => (e ? e.decksWon + e.decksLost : 0);
  return groupCards(
    entries,
    catalogue,
    (g) => decks(g.base) + decks(g.upgraded) >= MIN_CARD_DECKS && !(hideBasic && catalogue.rarityOf(g.cardId) === "basic"),
  );
}
