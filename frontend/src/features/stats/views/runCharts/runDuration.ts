import type { RunDurationRow } from "../../types";
import { movingAverage } from "../shared/series";
import { addTo, bucketStart, communityBuckets } from "./buckets";
import { num, type CommunityRows, type CommunityRunDurationRow } from "./community";

export type MinuteBucketSize = 1 | 5;

export interface DurationBucket {
  start: number;
  /** Label end: start + size ("60-65"); null for one-minute buckets. */
  end: number | null;
  wins: number;
  losses: number;
  abandons: number;
  total: number;
  average: number | null;
  community: number | null;
}

export interface DurationDistribution {
  buckets: DurationBucket[];
  hasCommunity: boolean;
}

const SMOOTHING: Record<MinuteBucketSize, number> = { 1: 2, 5: 1 };

/** `run_time_ms` holds seconds. */
const minutesOf = (row: RunDurationRow) => row.run_time_ms / 60;

function communityMinutes(row: CommunityRunDurationRow): number | null {
  const minutes = num(row.run_time_minutes);
  if (minutes !== null) return minutes;
  const seconds = num(row.run_time);
  return seconds === null ? null : seconds / 60;
}

export function durationDistribution(
  rows: readonly RunDurationRow[],
  communityRows: CommunityRows<CommunityRunDurationRow>,
  size: MinuteBucketSize,
): DurationDistribution {
  const counts = { win: new Map<number, number>(), loss: new Map<number, number>(), abandon: new Map<number, number>() };
  for (const row of rows) {
    const result = row.result === "win" || row.result === "loss" ? row.result : "abandon";
    addTo(counts[result], bucketStart(minutesOf(row), size), 1);
  }

  const { runs: theirs, factor } = communityBuckets(
    communityRows,
    (row) => {
      const minutes = communityMinutes(row);
      return minutes === null ? null : bucketStart(minutes, size);
    },
    rows.length,
  );
  const hasCommunity = factor > 0;

  const starts = [...new Set([...counts.win.keys(), ...counts.loss.keys(), ...counts.abandon.keys(), ...(hasCommunity ? theirs.keys() : [])])].sort(
    (a, b) => a - b,
  );
  const totals = starts.map((s) => (counts.win.get(s) ?? 0) + (counts.loss.get(s) ?? 0) + (counts.abandon.get(s) ?? 0));
  const average = movingAverage(totals, SMOOTHING[size]);
  return {
    hasCommunity,
    buckets: starts.map((start, i) => ({
      start,
      end: size === 1 ? null : start + size,
      wins: counts.win.get(start) ?? 0,
      losses: counts.loss.get(start) ?? 0,
      abandons: counts.abandon.get(start) ?? 0,
      total: totals[i]!,
      average: average[i] ?? null,
      community: hasCommunity ? (theirs.get(start) ?? 0) * factor : null,
    })),
  };
}

/** Whole average minutes of the runs with `result`, or null when there are none. */
export function averageMinutes(rows: readonly RunDurationRow[], result: "win" | "loss"): number | null {
  const chosen = rows.filter((r) => r.result === result);
  if (chosen.length === 0) return null;
  return Math.round(chosen.reduce((sum, r) => sum + minutesOf(r), 0) / chosen.length);
}
