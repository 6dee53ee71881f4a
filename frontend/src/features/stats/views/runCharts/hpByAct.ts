import type { HpByActRow } from "../../types";
import { weightedMean } from "./buckets";
import { num, runCount, type CommunityHpByActRow, type CommunityRows } from "./community";

export interface HpActPoint {
  actIndex: number;
  win: number | null;
  loss: number | null;
  winRuns: number;
  lossRuns: number;
  communityWin: number | null;
  communityLoss: number | null;
}

type DrawnResult = "win" | "loss";
const drawn = (result: unknown): result is DrawnResult => result === "win" || result === "loss";

/** Run-weighted community HP per act and result. */
function communityMeans(rows: CommunityRows<CommunityHpByActRow>): Map<string, number> {
  const pairs = new Map<string, [number, number][]>();
  for (const row of rows ?? []) {
    const act = num(row.act_index);
    const hp = num(row.avg_hp);
    if (act === null || hp === null || !drawn(row.result)) continue;
    const key = `${act}|${row.result}`;
    pairs.set(key, [...(pairs.get(key) ?? []), [hp, runCount(row)]]);
  }
  const means = new Map<string, number>();
  for (const [key, list] of pairs) {
    const mean = weightedMean(list);
    if (mean !== null) means.set(key, mean);
  }
  return means;
}

/** One point per act the player has a won or lost run in; abandoned runs are not drawn. */
export function hpByActPoints(rows: readonly HpByActRow[], communityRows: CommunityRows<CommunityHpByActRow>): HpActPoint[] {
  const community = communityMeans(communityRows);
  const points = new Map<number, HpActPoint>();
  for (const row of rows) {
    if (!drawn(row.result)) continue;
    const point = points.get(row.act_index) ?? {
      actIndex: row.act_index,
      win: null,
      loss: null,
      winRuns: 0,
      lossRuns: 0,
      communityWin: community.get(`${row.act_index}|win`) ?? null,
      communityLoss: community.get(`${row.act_index}|loss`) ?? null,
    };
    if (row.result === "win") {
      point.win = row.avg_hp;
      point.winRuns = row.run_count;
    } else {
      point.loss = row.avg_hp;
      point.lossRuns = row.run_count;
    }
    points.set(row.act_index, point);
  }
  return [...points.values()].sort((a, b) => a.actIndex - b.actIndex);
}
