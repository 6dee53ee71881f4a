import type { Progress } from "./evaluate";

/** The community's holders per title id, with the number of players they are counted against. */
export interface TitleGlobalStats {
  total_players: number;
  holders: Record<string, number>;
}

const asCount = (value: unknown): number => {
  const n = typeof value === "string" ? Number(value) : value;
  return typeof n === "number" && Number.isFinite(n) && n > 0 ? n : 0;
};

/**
 * Reads the service's answer: one row, or a list whose first element is the
 * row. Anything else means "no data", which the cards show as 0 %.
 */
export function readTitleGlobalStats(answer: unknown): TitleGlobalStats | null {
  const row: unknown = Array.isArray(answer) ? answer[0] : answer;
  if (typeof row !== "object" || row === null) return null;
  const holders: Record<string, number> = {};
  for (const [key, value] of Object.entries(row)) {
    if (key !== "total_players") holders[key] = asCount(value);
  }
  return { total_players: asCount((row as Record<string, unknown>).total_players), holders };
}

/** Share of the community holding a title, in percent with one decimal. */
export function communityRate(stats: TitleGlobalStats | null, titleId: string): number {
  if (!stats || stats.total_players <= 0) return 0;
  const holders = stats.holders[titleId] ?? 0;
  return Math.round((holders / stats.total_players) * 1000) / 10;
}

/** How full a card's own bar is; null when the card has nothing to fill. */
export function progressPercent(progress: Progress | undefined, earned: boolean): number | null {
  if (progress && progress.target > 0) return Math.round((progress.current / progress.target) * 100);
  return earned ? 100 : null;
}

/** Bars never vanish entirely, so an empty one still reads as a bar. */
export const barWidth = (percent: number) => `${Math.max(1, Math.min(100, percent))}%`;
