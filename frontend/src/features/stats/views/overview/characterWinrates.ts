import { getCharacterColor, isKnownCharacter } from "../../../../ui";
import { RESULT_COLORS } from "../shared/colors";
import type { GameNames } from "../../types";
import { entityName } from "../shared/names";
import { addTally, countOf, finiteOrNull, runsOf, tallyRate, type CommunityWinrateRow, type Tally } from "./communityRows";

/** The least a row needs to become a bar: `by_character` rows and the community pages' rows both have it. */
export interface CharacterWinrate {
  character: string;
  winrate: number | null;
}

export interface CommunityCharacterRates {
  byCharacter: ReadonlyMap<string, number>;
  /** All wins over all runs of the known characters, or null without runs. */
  average: number | null;
}

/** Community win rate per known character, and the overall average over the same rows. */
export function communityCharacterRates(rows: readonly CommunityWinrateRow[] | null | undefined): CommunityCharacterRates {
  const tallies = new Map<string, Tally>();
  const all: Tally = { wins: 0, runs: 0 };
  for (const row of rows ?? []) {
    if (!isKnownCharacter(row.character)) continue;
    const wins = countOf(row.wins);
    const runs = runsOf(row);
    addTally(tallies, row.character, wins, runs);
    all.wins += wins;
    all.runs += runs;
  }
  const byCharacter = new Map<string, number>();
  for (const [character, tally] of tallies) {
    const rate = tallyRate(tally);
    if (rate !== null) byCharacter.set(character, rate);
  }
  return { byCharacter, average: tallyRate(all) };
}

export interface CharacterBar<R extends CharacterWinrate> {
  row: R;
  name: string;
  color: string;
  /** The personal rate, null when the row has none. */
  rate: number | null;
  community: number | null;
  /** personal − community when both exist. */
  delta: number | null;
}

/** One bar per row of a known character, in the given order; other characters are not drawn. */
export function characterBars<R extends CharacterWinrate>(
  rows: readonly R[],
  community: CommunityCharacterRates,
  gameNames: GameNames,
): CharacterBar<R>[] {
  return rows
    .filter((row) => isKnownCharacter(row.character))
    .map((row) => {
      const rate = finiteOrNull(row.winrate);
      const communityRate = community.byCharacter.get(row.character) ?? null;
      return {
        row,
        name: entityName(row.character, gameNames),
        color: getCharacterColor(row.character),
        rate,
        community: communityRate,
        delta: rate !== null && communityRate !== null ? rate - communityRate : null,
      };
    });
}

/** The chart's height: taller rows leave room for the community bar under each personal one. */
export function characterChartHeight(rows: number, withCommunity: boolean): number {
  return withCommunity ? Math.max(200, rows * 60 + 40) : rows * 42 + 20;
}

/** Green unless the delta reads as negative at one decimal: -0.04 shows as "0.0%" and is no loss. */
export function deltaColor(delta: number): string {
  return Number(delta.toFixed(1)) < 0 ? RESULT_COLORS.loss : RESULT_COLORS.win;
}
