import { describe, expect, it } from "vitest";
import type { PeriodStatRow } from "../../types";
import { communityPeriods, hasCommunityRate, isoWeekLabel, resultsSeries } from "./resultsOverTime";

const row = (period: string, wins: number, losses: number, abandons: number): PeriodStatRow => ({
  period,
  wins,
  losses,
  abandons,
  total: wins + losses + abandons,
});

describe("isoWeekLabel", () => {
  it.each([
    ["2026-03-01", "2026-W09"], // a Sunday ends its week
    ["2026-03-02", "2026-W10"], // and Monday starts the next
    ["2024-12-31", "2025-W01"], // Dec 31 belongs to next year's first week
    ["2025-12-29", "2026-W01"],
    ["2020-12-31", "2020-W53"], // a year with 53 weeks
    ["2021-01-03", "2020-W53"], // Jan 3 still in the previous year's last week
    ["2026-12-31", "2026-W53"],
    ["2027-01-01", "2026-W53"],
    ["2023-01-01", "2022-W52"],
    ["2024-02-29", "2024-W09"],
    ["2026-03-01T12:00:00Z", "2026-W09"],
  ])("%s is in %s", (day, week) => {
    expect(isoWeekLabel(day)).toBe(week);
  });

  it.each(["2026-02-30", "2025-02-29", "2026-13-01", "26-03-01", "", "yesterday"])("rejects %j", (day) => {
    expect(isoWeekLabel(day)).toBeNull();
  });
});

describe("communityPeriods", () => {
  it("sums the days per day, ISO week and month, and counts Dec 31 in the next year's week 1", () => {
    const periods = communityPeriods([
      { day: "2024-12-30", wins: 1, total_runs: 4 },
      { day: "2024-12-31", wins: 3, total_runs: 4 },
      { day: "2024-12-31", wins: "2", total_runs: "2" }, // the service may send numeric texts
      { day: "2025-01-05", wins: 0, total_runs: 10 },
      { day: "not a day", wins: 99, total_runs: 99 },
      { day: null, wins: 99, total_runs: 99 },
    ]);
    expect(Object.fromEntries(periods.day)).toEqual({
      "2024-12-30": { wins: 1, runs: 4 },
      "2024-12-31": { wins: 5, runs: 6 },
      "2025-01-05": { wins: 0, runs: 10 },
    });
    expect(Object.fromEntries(periods.week)).toEqual({ "2025-W01": { wins: 6, runs: 20 } });
    expect(Object.fromEntries(periods.month)).toEqual({ "2024-12": { wins: 6, runs: 10 }, "2025-01": { wins: 0, runs: 10 } });
  });
});

describe("resultsSeries", () => {
  const days = [row("2026-03-01", 1, 2, 0), row("2026-03-02", 0, 1, 1), row("2026-03-04", 3, 0, 0)];
  const community = communityPeriods([
    { day: "2026-03-01", wins: 1, total_runs: 4 },
    { day: "2026-03-03", wins: 5, total_runs: 5 }, // no personal row that day
    { day: "2026-03-04", wins: 3, total_runs: 4 },
  ]);

  it("attaches each period's community rate by label, none where the community has no runs", () => {
    const points = resultsSeries(days, "day", community, false);
    expect(points.map((p) => [p.period, p.wins, p.total, p.community])).toEqual([
      ["2026-03-01", 1, 3, 25],
      ["2026-03-02", 0, 2, null],
      ["2026-03-04", 3, 3, 75],
    ]);
  });

  it.each(["day", "week", "month"] as const)("in cumulative %s mode the last point holds the sums of all rows", (granularity) => {
    const rows = { day: days, week: [row("2026-W09", 1, 2, 0), row("2026-W10", 3, 1, 1)], month: [row("2026-03", 4, 3, 1)] }[granularity];
    const last = resultsSeries(rows, granularity, community, true).at(-1)!;
    const sum = (key: "wins" | "losses" | "abandons") => rows.reduce((s, r) => s + r[key], 0);
    expect(last.wins).toBe(sum("wins"));
    expect([last.losses, last.abandons, last.total]).toEqual([sum("losses"), sum("abandons"), sum("wins") + sum("losses") + sum("abandons")]);
  });

  it("runs the community rate over the days that match a period, skipping days without a personal row", () => {
    const rates = resultsSeries(days, "day", community, true).map((p) => p.community);
    // 1/4, still 1/4 (no community day), then (1+3)/(4+4); the 2026-03-03 community day is not a period label
    expect(rates).toEqual([25, 25, 50]);
  });

  it("keeps a week's own community rate in cumulative mode, since no day equals a week label", () => {
    const weeks = [row("2026-W09", 1, 0, 0), row("2026-W10", 1, 0, 0)];
    expect(resultsSeries(weeks, "week", community, true).map((p) => p.community)).toEqual([25, (8 / 9) * 100]);
  });

  it("draws the overlay only when some shown period has a community rate", () => {
    expect(hasCommunityRate(resultsSeries(days, "day", communityPeriods([]), false))).toBe(false);
    expect(hasCommunityRate(resultsSeries(days, "day", communityPeriods([{ day: "2026-05-01", wins: 1, total_runs: 1 }]), false))).toBe(false);
    expect(hasCommunityRate(resultsSeries(days, "day", community, false))).toBe(true);
  });
});
