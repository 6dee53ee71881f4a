import type { MapPoint } from "../types";
import { walkNodes } from "./nodes";

interface Place {
  act: number;
  node: number;
  type: string;
  modelId: string | null;
}

export interface CardPickRow extends Place {
  picked: string | null;
  skipped: string[];
  skippedOffer: boolean;
}

export function cardPickRows(history: readonly (readonly MapPoint[])[]): CardPickRow[] {
  return walkNodes(history)
    .filter((n) => (n.stats?.card_choices.length ?? 0) > 0)
    .map(({ act, node, type, stats, encounterRoom }) => {
      const choices = stats!.card_choices;
      const picked = choices.find((c) => c.was_picked)?.card.id ?? null;
      return {
        act,
        node,
        type,
        modelId: encounterRoom?.model_id ?? null,
        picked,
        skipped: choices.filter((c) => !c.was_picked).map((c) => c.card.id),
        skippedOffer: picked === null,
      };
    });
}

export interface RelicChoiceRow extends Place {
  picked: string[];
  skipped: string[];
}

/** Relic offers per node; an ancient's blessings replace the node's relic offer. */
export function relicChoiceRows(history: readonly (readonly MapPoint[])[]): RelicChoiceRow[] {
  const rows: RelicChoiceRow[] = [];
  for (const { act, node, type, stats, encounterRoom } of walkNodes(history)) {
    if (!stats) continue;
    const place = { act, node, type, modelId: encounterRoom?.model_id ?? null };
    if (stats.ancient_choice.length > 0) {
      const relic = (key: string) => `RELIC.${key}`;
      rows.push({
        ...place,
        picked: stats.ancient_choice.filter((c) => c.was_chosen).map((c) => relic(c.TextKey)),
        skipped: stats.ancient_choice.filter((c) => !c.was_chosen).map((c) => relic(c.TextKey)),
      });
    } else if (stats.relic_choices.length > 0) {
      rows.push({
        ...place,
        picked: stats.relic_choices.filter((c) => c.was_picked).map((c) => c.choice),
        skipped: stats.relic_choices.filter((c) => !c.was_picked).map((c) => c.choice),
      });
    }
  }
  return rows;
}
