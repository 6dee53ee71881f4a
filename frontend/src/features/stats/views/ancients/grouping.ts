import type { AncientActRow, AncientStatRow } from "../../types";

/** One blessing of one ancient, summed over the characters of the rows. */
export interface BlessingSums {
  blessingId: string;
  offered: number;
  picked: number;
  winsWhenPicked: number;
}

export interface AncientGroup {
  ancientId: string;
  /** In the order the blessings first appear in the rows. */
  blessings: BlessingSums[];
  totalOffers: number;
}

export interface AncientSection {
  /** Counted from 0 for the first act; null for ancients whose act is not known. */
  actIndex: number | null;
  ancients: AncientGroup[];
}

/** A count as a finite number; anything else counts as nothing. */
export function countOf(value: unknown): number {
  return typeof value === "number" && Number.isFinite(value) ? value : 0;
}

/** Rows of every character added up per ancient and blessing, ancients in first-seen order. */
export function groupByAncient(rows: readonly AncientStatRow[]): AncientGroup[] {
  const ancients = new Map<string, { group: AncientGroup; byBlessing: Map<string, BlessingSums> }>();
  for (const row of rows) {
    let entry = ancients.get(row.ancient_id);
    if (!entry) {
      entry = { group: { ancientId: row.ancient_id, blessings: [], totalOffers: 0 }, byBlessing: new Map() };
      ancients.set(row.ancient_id, entry);
    }
    let sums = entry.byBlessing.get(row.blessing_id);
    if (!sums) {
      sums = { blessingId: row.blessing_id, offered: 0, picked: 0, winsWhenPicked: 0 };
      entry.byBlessing.set(row.blessing_id, sums);
      entry.group.blessings.push(sums);
    }
    const offered = countOf(row.offered);
    sums.offered += offered;
    sums.picked += countOf(row.picked);
    sums.winsWhenPicked += countOf(row.wins_when_picked);
    entry.group.totalOffers += offered;
  }
  return [...ancients.values()].map((e) => e.group);
}

/**
 * The act each ancient is filed under: the act where it was met most often. A
 * later row wins only with strictly more encounters, so equal counts keep the
 * first act given; a row without a count names its act outright (as if it had 0,
 * so a later counted row can still take over).
 */
export function ancientActIndex(rows: readonly AncientActRow[]): Map<string, number> {
  const best = new Map<string, { actIndex: number; encounters: number }>();
  for (const row of rows) {
    if (typeof row.act_index !== "number" || !Number.isFinite(row.act_index)) continue;
    const encounters = row.encounters;
    if (typeof encounters !== "number") {
      best.set(row.ancient_id, { actIndex: row.act_index, encounters: 0 });
      continue;
    }
    const current = best.get(row.ancient_id);
    if (!current || encounters > current.encounters) best.set(row.ancient_id, { actIndex: row.act_index, encounters });
  }
  return new Map([...best].map(([id, b]) => [id, b.actIndex]));
}

/** Sections by act, ascending, with the ancients of unknown act last; in each, the most offered ancient first. */
export function buildSections(stats: readonly AncientStatRow[], acts: readonly AncientActRow[]): AncientSection[] {
  const actOf = ancientActIndex(acts);
  const sections = new Map<number | null, AncientGroup[]>();
  for (const group of groupByAncient(stats)) {
    const act = actOf.get(group.ancientId) ?? null;
    const list = sections.get(act);
    if (list) list.push(group);
    else sections.set(act, [group]);
  }
  return [...sections]
    .sort(([a], [b]) => (a === null ? 1 : b === null ? -1 : a - b))
    .map(([actIndex, ancients]) => ({ actIndex, ancients: [...ancients].sort((x, y) => y.totalOffers - x.totalOffers) }));
}
