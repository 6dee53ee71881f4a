import type { DeathHpRow } from "../../types";
import { movingAverage } from "../shared/series";
import { addTo, bucketStart, communityBuckets } from "./buckets";
import { num, type CommunityDeathHpRow, type CommunityRows } from "./community";

export type HpBucketSize = 10 | 1;

export interface HpBucket {
  start: number;
  /** Last HP value of the bucket; null for one-value buckets. */
  end: number | null;
  losses: number;
  abandons: number;
  total: number;
  /** Smoothed losses plus abandons. */
  average: number | null;
  /** Community runs rescaled to the player's number of runs; null where the community has none. */
  community: number | null;
  communitySmooth: number | null;
}

export interface HpDistribution {
  buckets: HpBucket[];
  hasCommunity: boolean;
}

/** Neighbours on each side the averages take in: fewer for wide buckets. */
const SMOOTHING: Record<HpBucketSize, number> = { 10: 1, 1: 2 };

export function deathHpDistribution(
  rows: readonly DeathHpRow[],
  communityRows: CommunityRows<CommunityDeathHpRow>,
  size: HpBucketSize,
): HpDistribution {
  const losses = new Map<number, number>();
  const abandons = new Map<number, number>();
  for (const row of rows) {
    const start = bucketStart(row.final_max_hp, size);
    addTo(row.result === "loss" ? losses : abandons, start, 1);
  }

  const { runs: theirRuns, factor } = communityBuckets(
    communityRows,
    (row) => {
      const hp = num(row.final_max_hp);
      return hp === null ? null : bucketStart(hp, size);
    },
    rows.length,
  );
  const hasCommunity = factor > 0;

  const starts = [...new Set([...losses.keys(), ...abandons.keys(), ...(hasCommunity ? theirRuns.keys() : [])])].sort((a, b) => a - b);
  const totals = starts.map((s) => (losses.get(s) ?? 0) + (abandons.get(s) ?? 0));
  const community = starts.map((s) => (hasCommunity && theirRuns.has(s) ? theirRuns.get(s)! * factor : null));
  const average = movingAverage(totals, SMOOTHING[size]);
  const communitySmooth = movingAverage(community, SMOOTHING[size]);

  return {
    hasCommunity,
    buckets: starts.map((start, i) => ({
      start,
      end: size === 1 ? null : start + size - 1,
      losses: losses.get(start) ?? 0,
      abandons: abandons.get(start) ?? 0,
      total: totals[i]!,
      average: average[i] ?? null,
      community: community[i] ?? null,
      communitySmooth: communitySmooth[i] ?? null,
    })),
  };
}
