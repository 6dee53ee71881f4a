import type { PeriodStatRow } from "../../types";
import { addTally, countOf, tallyRate, type CommunityDailyRow, type Tally } from "./communityRows";

export type Granularity = "day" | "week" | "month";
export const GRANULARITIES: readonly Granularity[] = ["day", "week", "month"];

const DAY = /^(\d{4})-(\d{2})-(\d{2})/;
const MS_PER_DAY = 86_400_000;

/**
 * The ISO-8601 week of a "YYYY-MM-DD" day, written like the backend's `by_week`
 * labels ("2026-W09"). The year is the week-numbering year, so Dec 31 can fall in
 * week 1 of the next year and Jan 1 in week 52 or 53 of the previous one.
 * Null for a text that is not a real calendar day.
 */
export function isoWeekLabel(day: string): string | null {
  const match = DAY.exec(day);
  if (!match) return null;
  const [year, month, date] = [Number(match[1]), Number(match[2]), Number(match[3])];
  const utc = new Date(Date.UTC(year, month - 1, date));
  // Date.UTC rolls "02-30" over into March; such a day does not exist.
  if (utc.getUTCFullYear() !== year || utc.getUTCMonth() !== month - 1 || utc.getUTCDate() !== date) return null;
  const mondayBased = (utc.getUTCDay() + 6) % 7;
  // The week belongs to the year holding its Thursday.
  const thursday = new Date(utc.getTime() + (3 - mondayBased) * MS_PER_DAY);
  const weekYear = thursday.getUTCFullYear();
  const week = 1 + Math.floor((thursday.getTime() - Date.UTC(weekYear, 0, 1)) / (7 * MS_PER_DAY));
  return `${String(weekYear).padStart(4, "0")}-W${String(week).padStart(2, "0")}`;
}

/** Community wins and runs summed per day, per ISO week and per month. */
export type CommunityPeriods = Readonly<Record<Granularity, ReadonlyMap<string, Tally>>>;

export function communityPeriods(daily: readonly CommunityDailyRow[] | null | undefined): CommunityPeriods {
  const day = new Map<string, Tally>();
  const week = new Map<string, Tally>();
  const month = new Map<string, Tally>();
  for (const row of daily ?? []) {
    const text = typeof row.day === "string" ? row.day : "";
    const weekLabel = isoWeekLabel(text);
    if (weekLabel === null) continue;
    const wins = countOf(row.wins);
    const runs = countOf(row.total_runs);
    addTally(day, text.slice(0, 10), wins, runs);
    addTally(week, weekLabel, wins, runs);
    addTally(month, text.slice(0, 7), wins, runs);
  }
  return { day, week, month };
}

export interface ResultsPoint {
  period: string;
  wins: number;
  losses: number;
  abandons: number;
  total: number;
  /** The community win rate of the period in percent, null when the community has none. */
  community: number | null;
}

/**
 * The points of the chart: the rows of the granularity in their given order with
 * the community rate of the same label. Cumulative turns the counts into running
 * totals and the community rate into running community wins over runs, taken from
 * the community days whose date equals a period label; until there is such a day
 * (always, for weeks and months) a period keeps its own community rate.
 */
export function resultsSeries(
  rows: readonly PeriodStatRow[],
  granularity: Granularity,
  community: CommunityPeriods,
  cumulative: boolean,
): ResultsPoint[] {
  const own = community[granularity];
  if (!cumulative) {
    return rows.map((row) => ({
      period: row.period,
      wins: row.wins,
      losses: row.losses,
      abandons: row.abandons,
      total: row.total,
      community: tallyRate(own.get(row.period)),
    }));
  }
  let wins = 0;
  let losses = 0;
  let abandons = 0;
  const running: Tally = { wins: 0, runs: 0 };
  return rows.map((row) => {
    wins += row.wins;
    losses += row.losses;
    abandons += row.abandons;
    const day = community.day.get(row.period);
    if (day) {
      running.wins += day.wins;
      running.runs += day.runs;
    }
    return {
      period: row.period,
      wins,
      losses,
      abandons,
      total: wins + losses + abandons,
      community: running.runs > 0 ? tallyRate(running) : tallyRate(own.get(row.period)),
    };
  });
}

/** The overlay is drawn only when at least one shown period has a community rate. */
export function hasCommunityRate(points: readonly { community: number | null }[]): boolean {
  return points.some((p) => p.community !== null);
}
