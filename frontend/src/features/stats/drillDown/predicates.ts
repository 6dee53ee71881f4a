import type { RunSummary } from "../../runDetail";
import type { SliceClickOptions } from "../views/runCharts/CausesOfDeathView";

export type RunPredicate = (run: RunSummary) => boolean;

/** The runs a character's bar counts. */
export const runsOfCharacter =
  (character: string): RunPredicate =>
  (run) =>
    run.character === character;

/**
 * The runs a slice of the causes of death counts: lost runs ended by its killer (or,
 * for "Others", by one of the killers it gathers), in the act the chart is narrowed to.
 * Only lost runs name a killer, so a stray name on another run is not counted.
 */
export function runsKilledBy(id: string, options: SliceClickOptions): RunPredicate {
  const matchesKiller: (killer: string) => boolean =
    "otherIds" in options ? ((ids) => (killer) => ids.has(killer))(new Set(options.otherIds)) : (killer) => killer === id;
  return (run) => run.result === "loss" && run.killed_by !== "" && matchesKiller(run.killed_by) && (options.act === null || run.last_act === options.act);
}
