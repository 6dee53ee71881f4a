import type { CardPickRow, RelicStatRow } from "../types";

/** Both sides need this many offers (cards) or runs (relics) before a rate is compared. */
export const DEVIATION_MIN_SAMPLE = 3;
const PANEL_SIZE = 5;

export interface DeviationRow {
  id: string;
  name: string;
  personalRate: number;
  communityRate: number;
  delta: number;
}

export interface Deviation {
  /** The largest positive deltas, largest first. */
  signature: DeviationRow[];
  /** The most negative deltas, most negative first. */
  ignored: DeviationRow[];
}

export interface CommunityCardPickRow {
  card_id?: unknown;
  is_upgraded?: unknown;
  times_offered?: unknown;
  times_picked?: unknown;
}

export interface CommunityRelicRow {
  relic_id?: unknown;
  runs_with?: unknown;
  wins_with?: unknown;
}

const num = (v: unknown): number => (typeof v === "number" && Number.isFinite(v) ? v : 0);

interface Sums {
  count: number;
  hits: number;
}

function addTo(map: Map<string, Sums>, id: string, count: number, hits: number): void {
  const sums = map.get(id) ?? { count: 0, hits: 0 };
  sums.count += count;
  sums.hits += hits;
  map.set(id, sums);
}

/** Rows sorted by delta, largest first, split into the two panels; null when both are empty. */
function panels(rows: DeviationRow[]): Deviation | null {
  rows.sort((a, b) => b.delta - a.delta);
  const signature = rows.filter((r) => r.delta > 0).slice(0, PANEL_SIZE);
  const ignored = rows
    .filter((r) => r.delta < 0)
    .slice(-PANEL_SIZE)
    .reverse();
  return signature.length === 0 && ignored.length === 0 ? null : { signature, ignored };
}

function compare(personal: Map<string, Sums>, community: Map<string, Sums>, keep: (id: string) => string | null): Deviation | null {
  const rows: DeviationRow[] = [];
  for (const [id, mine] of personal) {
    const theirs = community.get(id);
    if (!theirs || mine.count < DEVIATION_MIN_SAMPLE || theirs.count < DEVIATION_MIN_SAMPLE) continue;
    const name = keep(id);
    if (name === null) continue;
    const personalRate = (mine.hits / mine.count) * 100;
    const communityRate = (theirs.hits / theirs.count) * 100;
    rows.push({ id, name, personalRate, communityRate, delta: personalRate - communityRate });
  }
  return panels(rows);
}

/**
 * Cards the player takes more (signature) or less (ignored) than the community,
 * comparing base forms only, over all characters. `nameOf` answers null for a
 * card that is to be left out.
 */
export function cardDeviation(
  personal: readonly CardPickRow[] | null | undefined,
  community: readonly CommunityCardPickRow[] | null | undefined,
  nameOf: (cardId: string) => string | null,
): Deviation | null {
  if (!personal?.length || !community?.length) return null;
  const mine = new Map<string, Sums>();
  for (const row of personal) if (!row.upgraded) addTo(mine, row.card_id, row.offered, row.picked);
  const theirs = new Map<string, Sums>();
  for (const row of community) {
    if (row.is_upgraded !== false || typeof row.card_id !== "string") continue;
    addTo(theirs, row.card_id, num(row.times_offered), num(row.times_picked));
  }
  return compare(mine, theirs, nameOf);
}

/** Relics the player wins with more (signature) or less (ignored) often than the community. */
export function relicDeviation(
  personal: readonly RelicStatRow[] | null | undefined,
  community: readonly CommunityRelicRow[] | null | undefined,
  nameOf: (relicId: string) => string,
): Deviation | null {
  if (!personal?.length || !community?.length) return null;
  const mine = new Map<string, Sums>();
  for (const row of personal) addTo(mine, row.relic_id, row.runs_with, row.wins_with);
  const theirs = new Map<string, Sums>();
  for (const row of community) if (typeof row.relic_id === "string") addTo(theirs, row.relic_id, num(row.runs_with), num(row.wins_with));
  return compare(mine, theirs, nameOf);
}
