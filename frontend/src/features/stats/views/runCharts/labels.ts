import type { MonsterLabels } from "../../../runDetail";

/**
 * Texts of the run charts, already translated. Plain texts are strings; texts
 * that take figures are functions receiving them already formatted (counted
 * texts also take the raw count, which picks the plural form).
 */

/** "Boss", "Elite", ... by lower-case encounter type. */
export type TypeLabels = Readonly<Record<string, string>>;

interface Common {
  title: string;
  community: string;
  noData: string;
  /** A label and its value, with the language's colon and spacing ("Community: 12.5%", "コミュニティ：12.5%"). */
  labelValue: (label: string, value: string) => string;
  /** A text and a detail in the language's brackets ("12.5 (3×)", "12.5（3×）"). */
  withDetail: (text: string, detail: string) => string;
}

export interface CausesOfDeathLabels extends Common {
  others: string;
  hideOthers: string;
  all: string;
  unknown: string;
  search: string;
  types: TypeLabels;
  act: (n: string) => string;
  deaths: (count: number, percent: string) => string;
}

export interface DamageTakenLabels extends Common {
  you: string;
  difference: string;
  unknown: string;
  info: string;
  /** The four notes on the community figures; the second and third get an example difference. */
  disclaimers: readonly [string, string, string, string];
  types: TypeLabels;
  /** The texts of the monster tooltips on the pictures. */
  monster: MonsterLabels;
  /** The average damage per fight, as the bar's hover text. */
  avgDamage: (value: number) => string;
  encounters: (count: number) => string;
}

export interface DeathsByActLabels extends Common {
  total: string;
  info: string;
  disclaimer: string;
  types: TypeLabels;
}

export interface DeathHpLabels extends Common {
  total: string;
  losses: string;
  abandons: string;
  average: string;
  maxHp: (label: string) => string;
  hp: (value: string) => string;
}

export interface HpByActLabels extends Common {
  wins: string;
  losses: string;
  act: (n: string) => string;
  hp: (value: string) => string;
  runs: (count: number) => string;
}

export interface GoldByActLabels extends Common {
  all: string;
  wins: string;
  losses: string;
  gained: string;
  stolen: string;
  spent: string;
  lost: string;
  act: (n: string) => string;
  gold: (value: string) => string;
}

export interface RunDurationLabels extends Common {
  total: string;
  wins: string;
  losses: string;
  abandons: string;
  average: string;
  minutes: (value: string) => string;
  averages: (win: string, loss: string) => string;
}

export interface DeckSizeLabels extends Common {
  wins: string;
  losses: string;
  total: string;
  average: string;
  cards: (count: number) => string;
  averages: (win: string, loss: string) => string;
}
