import { humaniseId } from "../../../gameData";
import type { MapPoint } from "../types";
import { num, walkNodes } from "./nodes";

export interface CampfireChoice {
  substrings: readonly string[];
  labelKey: string;
  fallback: string;
  colorClass: string;
}

/** Tried in order; the first whose substring the choice contains wins. */
export const CAMPFIRE_CHOICES: readonly CampfireChoice[] = [
  { substrings: ["smith", "upgrade"], labelKey: "campfire.choice_smith", fallback: "Smith", colorClass: "text-amber-300" },
  { substrings: ["rest", "heal"], labelKey: "campfire.choice_heal", fallback: "Rest", colorClass: "text-sky-300" },
  { substrings: ["clone"], labelKey: "campfire.choice_clone", fallback: "Clone", colorClass: "text-purple-300" },
  { substrings: ["cook"], labelKey: "campfire.choice_cook", fallback: "Cook", colorClass: "text-purple-300" },
  { substrings: ["dig"], labelKey: "campfire.choice_dig", fallback: "Dig", colorClass: "text-purple-300" },
  { substrings: ["hatch"], labelKey: "campfire.choice_hatch", fallback: "Hatch", colorClass: "text-purple-300" },
  { substrings: ["lift"], labelKey: "campfire.choice_lift", fallback: "Lift", colorClass: "text-purple-300" },
  { substrings: ["mend"], labelKey: "campfire.choice_mend", fallback: "Mend", colorClass: "text-purple-300" },
];

export function matchCampfireChoice(choice: string): CampfireChoice | null {
  const c = choice.toLowerCase();
  return CAMPFIRE_CHOICES.find((entry) => entry.substrings.some((s) => c.includes(s))) ?? null;
}

/**
 * A rest-site choice as every part of the page writes it: the choice's label in the
 * interface language, or, for a choice this version does not know, its id in words
 * ("SOME_NEW_CHOICE" reads "Some New Choice"). `label` looks a key up, with the fallback.
 */
export function campfireChoiceText(choice: string, label: (key: string, fallback: string) => string): { text: string; colorClass: string } {
  const match = matchCampfireChoice(choice);
  return match ? { text: label(match.labelKey, match.fallback), colorClass: match.colorClass } : { text: humaniseId(choice), colorClass: "text-gray-300" };
}

export interface CampfireRow {
  act: number;
  node: number;
  choices: string[];
  upgraded: string[];
  hp: number;
  maxHp: number;
  healed: number;
}

export function campfireRows(history: readonly (readonly MapPoint[])[]): CampfireRow[] {
  return walkNodes(history)
    .filter((n) => n.type === "rest_site" && n.stats)
    .map(({ act, node, stats }) => ({
      act,
      node,
      choices: stats!.rest_site_choices,
      upgraded: stats!.upgraded_cards,
      hp: num(stats!.current_hp),
      maxHp: num(stats!.max_hp),
      healed: num(stats!.hp_healed),
    }));
}
