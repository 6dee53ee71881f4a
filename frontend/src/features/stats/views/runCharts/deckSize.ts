import { movingAverage } from "../shared/series";
import { addTo, communityBuckets } from "./buckets";
import { num, runCount, type CommunityDeckSizeRow, type CommunityRows, type LooseNumber } from "./community";

/**
 * A deck-size row: the summary's {size, result}, or on the community pages a
 * community row {deck_size, result, run_count} standing in the personal slot.
 */
export interface DeckSizeInput {
  size?: number | null;
  deck_size?: LooseNumber;
  result?: unknown;
  run_count?: LooseNumber;
}

export interface DeckBucket {
  size: number;
  wins: number;
  losses: number;
  total: number;
  average: number | null;
  community: number | null;
  communitySmooth: number | null;
}

export interface DeckDistribution {
  buckets: DeckBucket[];
  hasCommunity: boolean;
}

interface Counted {
  size: number;
  win: boolean;
  runs: number;
}

/** Abandoned runs say nothing about a finished deck; they are left out on both sides. */
function counted(row: DeckSizeInput): Counted | null {
  if (row.result === "abandon") return null;
  const size = num(row.size) ?? num(row.deck_size);
  if (size === null) return null;
  return { size: Math.round(size), win: row.result === "win", runs: runCount(row) };
}

function personalRuns(rows: readonly DeckSizeInput[]): Counted[] {
  return rows.map(counted).filter((c): c is Counted => c !== null && c.runs > 0);
}

export function deckSizeDistribution(rows: readonly DeckSizeInput[], communityRows: CommunityRows<CommunityDeckSizeRow>): DeckDistribution {
  const wins = new Map<number, number>();
  const losses = new Map<number, number>();
  let personalTotal = 0;
  for (const c of personalRuns(rows)) {
    addTo(c.win ? wins : losses, c.size, c.runs);
    personalTotal += c.runs;
  }

  const { runs: theirs, factor } = communityBuckets(communityRows, (row) => counted(row)?.size ?? null, personalTotal);
  const hasCommunity = factor > 0;

  const sizes = [...wins.keys(), ...losses.keys(), ...(hasCommunity ? theirs.keys() : [])];
  if (sizes.length === 0) return { buckets: [], hasCommunity };
  const first = Math.min(...sizes);
  const last = Math.max(...sizes);
  const all = Array.from({ length: last - first + 1 }, (_, i) => first + i);
  const totals = all.map((s) => (wins.get(s) ?? 0) + (losses.get(s) ?? 0));
  const community = all.map((s) => (hasCommunity ? (theirs.get(s) ?? 0) * factor : null));
  const average = movingAverage(totals, 1);
  const communitySmooth = movingAverage(community, 1);
  return {
    hasCommunity,
    buckets: all.map((size, i) => ({
      size,
      wins: wins.get(size) ?? 0,
      losses: losses.get(size) ?? 0,
      total: totals[i]!,
      average: average[i] ?? null,
      community: community[i] ?? null,
      communitySmooth: communitySmooth[i] ?? null,
    })),
  };
}

/** Run-weighted average deck size of wins and of losses; null for a side with no runs. */
export function deckAverages(rows: readonly DeckSizeInput[]): { win: number | null; loss: number | null } {
  const sums = { win: [0, 0], loss: [0, 0] };
  for (const c of personalRuns(rows)) {
    const side = c.win ? sums.win : sums.loss;
    side[0]! += c.size * c.runs;
    side[1]! += c.runs;
  }
  const mean = ([sum, n]: number[]) => (n! > 0 ? sum! / n! : null);
  return { win: mean(sums.win), loss: mean(sums.loss) };
}

export interface BrushWindow {
  startIndex: number;
  endIndex: number;
}

const MIN_DISTINCT_SIZES = 5;
const MIN_RUNS = 10;
const TAIL = 20;

/** The first size at which the cumulative run count reaches `share` of all runs. */
function quantile(sizes: readonly [number, number][], total: number, share: number): number {
  let cumulative = 0;
  for (const [size, runs] of sizes) {
    cumulative += runs;
    if (cumulative >= share * total) return size;
  }
  return sizes[sizes.length - 1]![0];
}

/**
 * The window the chart opens on, or null to show every bucket. It cuts off a few
 * far outliers of the player's own (beyond Q3 + 1.5 IQR) or a long community tail
 * beyond the player's largest deck, so the common sizes get the width.
 */
export function defaultZoom(rows: readonly DeckSizeInput[], buckets: readonly DeckBucket[]): BrushWindow | null {
  if (buckets.length === 0) return null;
  const perSize = new Map<number, number>();
  for (const c of personalRuns(rows)) addTo(perSize, c.size, c.runs);
  const sizes = [...perSize].sort((a, b) => a[0] - b[0]);
  const total = sizes.reduce((s, [, n]) => s + n, 0);
  if (sizes.length < MIN_DISTINCT_SIZES || total < MIN_RUNS) return null;

  const indexOf = (size: number) => buckets.findIndex((b) => b.size === size);
  const largest = sizes[sizes.length - 1]![0];
  const q1 = quantile(sizes, total, 0.25);
  const q3 = quantile(sizes, total, 0.75);
  const iqr = q3 - q1;
  if (iqr > 0) {
    const fence = q3 + 1.5 * iqr;
    const within = sizes.filter(([s]) => s <= fence);
    const beyond = sizes.length - within.length;
    if (within.length > 0 && beyond > 0) {
      const lastWithin = within[within.length - 1]![0];
      if (largest - lastWithin - beyond >= TAIL) return { startIndex: 0, endIndex: indexOf(lastWithin) };
    }
  }

  const lastBucket = buckets[buckets.length - 1]!.size;
  if (lastBucket > largest + TAIL) {
    const reach = largest + Math.max(3, Math.round(sizes.length * 0.1));
    const end = buckets.findIndex((b) => b.size >= reach);
    return { startIndex: 0, endIndex: end === -1 ? buckets.length - 1 : end };
  }
  return null;
}

/** A stored window made to fit the buckets, or null when it cannot. */
export function clampWindow(window: BrushWindow | null | undefined, count: number): BrushWindow | null {
  if (!window || count === 0) return null;
  const start = Math.max(0, Math.min(count - 1, Math.floor(window.startIndex)));
  const end = Math.max(start, Math.min(count - 1, Math.floor(window.endIndex)));
  return Number.isFinite(start) && Number.isFinite(end) ? { startIndex: start, endIndex: end } : null;
}
