import { applyModeFilters, ascensionBounds, keepKnownCharacterRows, textField, type CommunityFilter } from "../filters";
import { partial, whole, type Read } from "../read";
import type { CommunityOverview, CommunityWinrateRow } from "../types";
import { readTableRows } from "./tableRows";
import { winrateQuery } from "./winrates";

interface OverviewRow {
  total_runs?: unknown;
  total_wins?: unknown;
  total_losses?: unknown;
  total_abandons?: unknown;
  avg_run_time_ms?: unknown;
  avg_ascension?: unknown;
}

const num = (value: unknown) => {
  const n = Number(value ?? 0);
  return Number.isFinite(n) ? n : 0;
};

/** Totals, win rate and run-weighted averages over overview rows. */
export function summarizeOverview(rows: readonly OverviewRow[]): CommunityOverview {
  let runs = 0;
  let wins = 0;
  let losses = 0;
  let abandons = 0;
  let runTime = 0;
  let ascension = 0;
  for (const row of rows) {
    const n = num(row.total_runs);
    runs += n;
    wins += num(row.total_wins);
    losses += num(row.total_losses);
    abandons += num(row.total_abandons);
    runTime += num(row.avg_run_time_ms) * n;
    ascension += num(row.avg_ascension) * n;
  }
  return {
    total_runs: runs,
    total_wins: wins,
    total_losses: losses,
    total_abandons: abandons,
    global_winrate: runs > 0 ? ((wins / runs) * 100).toFixed(2) : "0",
    avg_run_time_ms: runs > 0 ? Math.round(runTime / runs) : 0,
    avg_ascension: runs > 0 ? ascension / runs : 0,
  };
}

const asOverviewRow = (row: CommunityWinrateRow): OverviewRow => ({
  total_runs: row.total_runs,
  total_wins: row.wins,
  total_losses: row.losses,
  total_abandons: row.abandons,
  avg_run_time_ms: row.avg_run_time_ms,
  avg_ascension: row.ascension,
});

/**
 * The community's totals. The service keeps them per mode; for one character
 * or an ascension range they are summed from the win rates of the game's own
 * characters instead. Either way every page is read: a sum over part of the
 * rows is no figure, so a failure answers null, partial.
 */
export async function fetchCommunityOverview(filter: CommunityFilter): Promise<Read<CommunityOverview | null>> {
  const character = textField(filter.character);
  const { min, max } = ascensionBounds(filter);
  if (character !== undefined || min !== undefined || max !== undefined) {
    const read = await readTableRows<CommunityWinrateRow>("fetchCommunityOverview (winrates)", (client) =>
      winrateQuery(client, filter, "character, total_runs, wins, losses, abandons, avg_run_time_ms, ascension"),
    );
    return read.complete ? whole(summarizeOverview(keepKnownCharacterRows(read.value).map(asOverviewRow))) : partial(null);
  }
  const read = await readTableRows<OverviewRow>("fetchCommunityOverview", (client) => {
    const q = client.from("community_overview").select("*", { count: "exact" });
    return applyModeFilters(q, filter).order("character").order("game_mode").order("player_count");
  });
  return read.complete ? whole(summarizeOverview(read.value)) : partial(null);
}
