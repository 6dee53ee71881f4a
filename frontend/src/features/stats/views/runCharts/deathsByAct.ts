import type { ActDeathRow, GameNames } from "../../types";
import { formatActName } from "../../../../ui";
import { percentOf } from "../shared/series";
import { num, str, type CommunityDeathRow, type CommunityRows } from "./community";

export const DEATH_TYPES = ["boss", "elite", "combat", "event"] as const;
export type DeathType = (typeof DEATH_TYPES)[number];
export type TypeCounts = Record<DeathType, number>;

/** Boss, elite and event by name; any other (or no) type counts as an ordinary fight. */
export function deathType(type: string | null | undefined): DeathType {
  const t = (type ?? "").toLowerCase();
  return (DEATH_TYPES as readonly string[]).includes(t) ? (t as DeathType) : "combat";
}

const zero = (): TypeCounts => ({ boss: 0, elite: 0, combat: 0, event: 0 });
const sum = (c: TypeCounts) => c.boss + c.elite + c.combat + c.event;

export interface ActDeaths {
  act: string;
  label: string;
  counts: TypeCounts;
  total: number;
  /** The community's deaths of this act, scaled to the player's number of deaths; null without community. */
  community: TypeCounts | null;
  /** Each type's share of the community's deaths in this act, in percent. */
  communityShares: TypeCounts | null;
}

export function actName(id: string, gameNames: GameNames): string {
  return Object.hasOwn(gameNames, id) ? gameNames[id]! : formatActName(id);
}

/**
 * Deaths per act and type. The community stack beside an act is that act's part of
 * all community deaths, rescaled to the player's total, so both stacks speak in
 * "deaths of yours" and their heights compare.
 */
export function deathsByAct(rows: readonly ActDeathRow[], communityRows: CommunityRows<CommunityDeathRow>, gameNames: GameNames): ActDeaths[] {
  const acts = new Map<string, TypeCounts>();
  for (const row of rows) {
    const counts = acts.get(row.act) ?? zero();
    counts[deathType(row.encounter_type)] += row.count;
    acts.set(row.act, counts);
  }
  const personalTotal = [...acts.values()].reduce((s, c) => s + sum(c), 0);

  const theirs = new Map<string, TypeCounts>();
  let communityTotal = 0;
  for (const row of communityRows ?? []) {
    const act = str(row.last_act);
    if (!act || act === "UNKNOWN") continue;
    const count = num(row.death_count) ?? 0;
    if (count <= 0) continue;
    const counts = theirs.get(act) ?? zero();
    counts[deathType(str(row.killed_by_type))] += count;
    theirs.set(act, counts);
    communityTotal += count;
  }
  const compare = communityTotal > 0;

  return [...acts].map(([act, counts]) => {
    const c = theirs.get(act) ?? zero();
    const actTotal = sum(c);
    const scale = compare ? personalTotal / communityTotal : 0;
    return {
      act,
      label: actName(act, gameNames),
      counts,
      total: sum(counts),
      community: compare ? { boss: c.boss * scale, elite: c.elite * scale, combat: c.combat * scale, event: c.event * scale } : null,
      communityShares:
        compare && actTotal > 0
          ? { boss: percentOf(c.boss, actTotal), elite: percentOf(c.elite, actTotal), combat: percentOf(c.combat, actTotal), event: percentOf(c.event, actTotal) }
          : null,
    };
  });
}

/** Personal share of the act's deaths minus the community's, in percentage points; null without community. */
export function shareDifference(act: ActDeaths, type: DeathType): number | null {
  if (!act.communityShares) return null;
  return percentOf(act.counts[type], act.total) - act.communityShares[type];
}

/** Tone of a share difference: too small to matter, more deaths than the community, or fewer. */
export function differenceTone(diff: number): "neutral" | "worse" | "better" {
  if (Math.abs(diff) < 0.5) return "neutral";
  return diff > 0 ? "worse" : "better";
}
