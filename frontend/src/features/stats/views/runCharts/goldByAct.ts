import type { GoldByActRow } from "../../types";
import { num, runCount, type CommunityGoldRow, type CommunityRows } from "./community";

export type GoldResult = "all" | "win" | "loss";
export const GOLD_SERIES = ["gained", "stolen", "spent", "lost"] as const;
export type GoldSeries = (typeof GOLD_SERIES)[number];
/** Gold per map point by flow; spent and lost are negative so they hang below the zero line. */
export type GoldFlows = Record<GoldSeries, number>;

export interface GoldAct {
  actIndex: number;
  flows: GoldFlows;
  community: GoldFlows | null;
}

const matches = (result: GoldResult, rowResult: unknown) => result === "all" || rowResult === result;

function signed(gained: number, stolen: number, spent: number, lost: number): GoldFlows {
  return { gained, stolen, spent: -spent, lost: -lost };
}

function communityFlows(rows: CommunityRows<CommunityGoldRow>, result: GoldResult): Map<number, GoldFlows> {
  const sums = new Map<number, { weight: number; gained: number; stolen: number; spent: number; lost: number }>();
  for (const row of rows ?? []) {
    const act = num(row.act_index);
    if (act === null || !matches(result, row.result)) continue;
    const w = runCount(row);
    const s = sums.get(act) ?? { weight: 0, gained: 0, stolen: 0, spent: 0, lost: 0 };
    s.weight += w;
    s.gained += (num(row.avg_gained) ?? 0) * w;
    s.stolen += (num(row.avg_stolen) ?? 0) * w;
    s.spent += (num(row.avg_spent) ?? 0) * w;
    s.lost += (num(row.avg_lost) ?? 0) * w;
    sums.set(act, s);
  }
  const out = new Map<number, GoldFlows>();
  for (const [act, s] of sums) if (s.weight > 0) out.set(act, signed(s.gained / s.weight, s.stolen / s.weight, s.spent / s.weight, s.lost / s.weight));
  return out;
}

/**
 * The gold flows per act for the chosen result. The rows carry no run counts, so
 * "All" is the plain mean of the act's win and loss rows.
 */
export function goldByAct(rows: readonly GoldByActRow[], communityRows: CommunityRows<CommunityGoldRow>, result: GoldResult): GoldAct[] {
  const sums = new Map<number, { n: number; gained: number; stolen: number; spent: number; lost: number }>();
  for (const row of rows) {
    if (!matches(result, row.result)) continue;
    const s = sums.get(row.act_index) ?? { n: 0, gained: 0, stolen: 0, spent: 0, lost: 0 };
    s.n += 1;
    s.gained += row.avg_gained ?? 0;
    s.stolen += row.avg_stolen ?? 0;
    s.spent += row.avg_spent ?? 0;
    s.lost += row.avg_lost ?? 0;
    sums.set(row.act_index, s);
  }
  const community = communityFlows(communityRows, result);
  return [...sums].map(([actIndex, s]) => ({
    actIndex,
    flows: signed(s.gained / s.n, s.stolen / s.n, s.spent / s.n, s.lost / s.n),
    community: community.get(actIndex) ?? null,
  }));
}
