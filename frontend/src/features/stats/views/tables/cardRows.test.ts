import { describe, expect, it } from "vitest";
import type { CardPickRow, DeckCardStatRow } from "../../types";
import {
  buildCardCorrelationGroups,
  buildCardPickGroups,
  cardNameColor,
  filterCardType,
  leadEntry,
  upgradeDifference,
  type CardCatalogue,
  type StatsCardType,
} from "./cardRows";

/** A catalogue that knows the listed cards; any other card is one a shipped table lacks. */
function catalogue(cards: Record<string, { type: StatsCardType; color?: string; rarity?: string }>): CardCatalogue {
  return {
    typeOf: (id) => cards[id]?.type ?? null,
    colorOf: (id) => cards[id]?.color ?? null,
    rarityOf: (id) => cards[id]?.rarity ?? null,
  };
}

const CARDS = catalogue({
  "CARD.BASH": { type: "attack", color: "ironclad", rarity: "basic" },
  "CARD.INFLAME": { type: "power", color: "ironclad", rarity: "uncommon" },
  "CARD.FINESSE": { type: "skill", color: "colorless", rarity: "uncommon" },
  "CARD.MYSTERY": { type: "unknown" },
});

const pick = (card_id: string, upgraded: boolean, offered: number, picked: number, character = "CHARACTER.IRONCLAD"): CardPickRow => ({
  card_id,
  character,
  upgraded,
  offered,
  picked,
  pick_rate: null,
});

describe("card pick groups", () => {
  it("shows a card offered twice plain and once upgraded with both entries", () => {
    const [group, ...rest] = buildCardPickGroups([pick("CARD.BASH", false, 2, 1), pick("CARD.BASH", true, 1, 1)], null, CARDS);
    expect(rest).toEqual([]);
    expect(group!.base).toMatchObject({ offered: 2, picked: 1, pickRate: 50 });
    expect(group!.upgraded).toMatchObject({ offered: 1, picked: 1, pickRate: 100 });
    expect(upgradeDifference(group!, (e) => e.pickRate)).toBe(50);
  });

  it.each([
    ["two offers in all are too few", [pick("CARD.BASH", false, 1, 0), pick("CARD.BASH", true, 1, 0)], []],
    ["offers are summed over characters", [pick("CARD.BASH", false, 2, 0), pick("CARD.BASH", false, 1, 1, "CHARACTER.SILENT")], ["CARD.BASH"]],
    ["a card a shipped table lacks is left out", [pick("CARD.NOT_IN_TABLE", false, 9, 9)], []],
    ["an unknown type is kept", [pick("CARD.MYSTERY", false, 3, 1)], ["CARD.MYSTERY"]],
  ])("%s", (_, rows, shown) => {
    expect(buildCardPickGroups(rows, null, CARDS).map((g) => g.cardId)).toEqual(shown);
  });

  it("gives an upgraded-only card a full row led by the upgraded entry", () => {
    const [group] = buildCardPickGroups([pick("CARD.INFLAME", true, 4, 1)], null, CARDS);
    expect(group!.base).toBeNull();
    expect(leadEntry(group!)).toMatchObject({ upgraded: true, pickRate: 25 });
    expect(upgradeDifference(group!, (e) => e.pickRate)).toBeNull();
  });

  it("compares with the community per card and upgrade state", () => {
    const community = [
      { card_id: "CARD.BASH", is_upgraded: false, times_offered: 100, times_picked: 30 },
      { card_id: "CARD.BASH", is_upgraded: false, times_offered: "100", times_picked: "10" },
      { card_id: "CARD.BASH", is_upgraded: true, times_offered: 0, times_picked: 0 },
    ];
    const [group] = buildCardPickGroups([pick("CARD.BASH", false, 4, 1)], community, CARDS);
    expect(group!.base).toMatchObject({ pickRate: 25, communityPickRate: 20, deviation: 5 });

    const [inflame] = buildCardPickGroups([pick("CARD.INFLAME", false, 3, 3)], community, CARDS);
    expect(inflame!.base).toMatchObject({ communityPickRate: null, deviation: null });
  });

  it("keeps cards of an unknown type under all types only", () => {
    const groups = buildCardPickGroups([pick("CARD.MYSTERY", false, 3, 1), pick("CARD.BASH", false, 3, 1)], null, CARDS);
    expect(filterCardType(groups, "all").map((g) => g.cardId)).toEqual(["CARD.MYSTERY", "CARD.BASH"]);
    expect(filterCardType(groups, "attack").map((g) => g.cardId)).toEqual(["CARD.BASH"]);
    expect(filterCardType(groups, "skill")).toEqual([]);
  });

  it("colours a name by its character, grey otherwise", () => {
    expect(cardNameColor("CARD.BASH", CARDS)).toBe("#e53e3e");
    expect(cardNameColor("CARD.FINESSE", CARDS)).toBe("#a0aec0");
    expect(cardNameColor("CARD.MYSTERY", CARDS)).toBe("#a0aec0");
  });
});

const deck = (
  card_id: string,
  upgraded: boolean,
  in_wins: number,
  in_losses: number,
  total_wins: number,
  total_losses: number,
  character = "CHARACTER.IRONCLAD",
): DeckCardStatRow => ({ card_id, character, upgraded, in_wins, in_losses, total_wins, total_losses });

describe("card correlation groups", () => {
  it("turns deck counts into shares of won and lost runs and their delta", () => {
    const [group] = buildCardCorrelationGroups([deck("CARD.INFLAME", false, 3, 1, 4, 10)], null, false, CARDS);
    expect(group!.base).toMatchObject({ inWins: 75, inLosses: 10, delta: 65, communityDelta: null, deviation: null });
  });

  // A filter that leaves only won (or only lost) runs compares each card with an empty group.
  it.each([
    ["no lost run", deck("CARD.INFLAME", false, 3, 0, 5, 0), { inWins: 60, inLosses: 0 }],
    ["no won run", deck("CARD.INFLAME", false, 0, 4, 0, 8), { inWins: 0, inLosses: 50 }],
  ])("gives shares but no delta against %s", (_, row, shares) => {
    const community = [{ card_id: "CARD.INFLAME", is_upgraded: false, in_wins: 30, in_losses: 10, total_wins: 100, total_losses: 100 }];
    const [group] = buildCardCorrelationGroups([row], community, false, CARDS);
    expect(group!.base).toMatchObject({ ...shares, delta: null, communityDelta: 20, deviation: null });
  });

  it("gives no community delta when the community's runs hold no lost one, and no upgrade difference without a delta", () => {
    const community = [{ card_id: "CARD.INFLAME", is_upgraded: false, in_wins: 30, in_losses: 0, total_wins: 100, total_losses: 0 }];
    const rows = [deck("CARD.INFLAME", false, 2, 1, 4, 10), deck("CARD.INFLAME", true, 1, 0, 4, 0, "CHARACTER.SILENT")];
    const [group] = buildCardCorrelationGroups(rows, community, false, CARDS);
    expect(group!.base).toMatchObject({ delta: 40, communityDelta: null, deviation: null });
    expect(group!.upgraded).toMatchObject({ delta: null });
    expect(upgradeDifference(group!, (e) => e.delta)).toBeNull();
  });

  it("sums counts and totals over characters before dividing", () => {
    const rows = [deck("CARD.FINESSE", false, 1, 1, 2, 4), deck("CARD.FINESSE", false, 1, 0, 2, 6, "CHARACTER.SILENT")];
    const [group] = buildCardCorrelationGroups(rows, null, false, CARDS);
    expect(group!.base).toMatchObject({ decksWon: 2, decksLost: 1, inWins: 50, inLosses: 10 });
  });

  it.each([
    ["fewer than 3 decks in all", [deck("CARD.INFLAME", false, 1, 0, 5, 5), deck("CARD.INFLAME", true, 0, 1, 5, 5)], false, []],
    ["3 decks over base and upgraded", [deck("CARD.INFLAME", false, 1, 1, 5, 5), deck("CARD.INFLAME", true, 0, 1, 5, 5)], false, ["CARD.INFLAME"]],
    ["a starter card, shown", [deck("CARD.BASH", false, 5, 5, 5, 5)], false, ["CARD.BASH"]],
    ["a starter card, hidden", [deck("CARD.BASH", false, 5, 5, 5, 5)], true, []],
    ["a card a shipped table lacks", [deck("CARD.NOT_IN_TABLE", false, 5, 5, 5, 5)], false, []],
  ])("%s", (_, rows, hideBasic, shown) => {
    expect(buildCardCorrelationGroups(rows, null, hideBasic, CARDS).map((g) => g.cardId)).toEqual(shown);
  });

  it("measures the deviation against the community's own delta", () => {
    const community = [
      { card_id: "CARD.INFLAME", is_upgraded: false, in_wins: 30, in_losses: 10, total_wins: 100, total_losses: 100 },
      { card_id: "CARD.INFLAME", is_upgraded: false, in_wins: 10, in_losses: 10, total_wins: 100, total_losses: 100 },
    ];
    const [group] = buildCardCorrelationGroups([deck("CARD.INFLAME", false, 2, 1, 4, 10)], community, false, CARDS);
    // Personal 50 − 10 = 40; community 20 − 10 = 10.
    expect(group!.base).toMatchObject({ delta: 40, communityDelta: 10, deviation: 30 });
  });
});
