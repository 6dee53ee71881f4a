import type { ColumnKey } from "./columns";

/**
 * The ancients tab's texts, already translated. Texts that carry a number are
 * functions, so the caller picks the plural form and formats the number in the
 * interface language.
 */
export interface AncientsLabels {
  empty: string;
  hint: string;
  columns: string;
  unknownAct: string;
  pickCharacter: string;
  ancientRelic: string;
  /** Header texts. */
  columnLabels: Readonly<Record<ColumnKey, string>>;
  /** The column menu's texts where they differ from the header ("Sample" for the confidence column). */
  menuLabels?: Readonly<Partial<Record<ColumnKey, string>>>;
  /** Hover texts of the headers that have one. */
  explanations: Readonly<Partial<Record<ColumnKey, string>>>;
  /** Six texts, for confidence levels 0 (no data) to 5. */
  confidenceLevels: readonly string[];
  /** The heading of an act, given its number counted from 1. */
  act: (act: number) => string;
  offers: (count: number) => string;
  picks: (count: number) => string;
  eloWarning: (runs: number) => string;
}
