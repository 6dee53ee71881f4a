import type { ReactNode } from "react";

/** Texts of the results-over-time chart, already translated. */
export interface ResultsOverTimeLabels {
  title: string;
  day: string;
  week: string;
  month: string;
  cumulative: string;
  wins: string;
  losses: string;
  abandons: string;
  total: string;
  community: string;
}

/** Texts of the win-rate-by-ascension chart; the counted and filled ones are functions. */
export interface WinrateByAscensionLabels {
  title: string;
  merged: string;
  split: string;
  ascension: string;
  community: string;
  /** "Ascension {{label}}" with the level already formatted. */
  ascensionLevel: (label: string) => string;
  /** "{{count}} runs" in the right plural form. */
  runs: (count: number) => string;
}

/**
 * A tooltip line's pieces as the language writes them: the colon after a label
 * ("Ironclad:", "アイアンクラッド："), a rate with its runs ("45,0 % (2 runs)", "45%（2ラン）").
 */
export interface RateTexts {
  withColon: (label: string) => string;
  rateWithRuns: (rate: string, runs: string) => string;
  labelRateRuns: (label: string, rate: string, runs: string) => string;
  /** A label and its value ("Community: 36.4%", "コミュニティ：36.4%"). */
  labelValue: (label: string, value: string) => string;
  /** A text and a detail in the language's brackets ("Community (36.4%)", "コミュニティ（36.4%）"). */
  withDetail: (text: string, detail: string) => string;
}

/** Texts of the win-rate-by-character chart. The tooltip lines can be replaced by the caller. */
export interface WinrateByCharacterLabels<R> {
  title?: ReactNode;
  /** "Win rate:" before the rate, unless `tooltipWinrate` writes the line. */
  winRate: string;
  /** "Community:" before the community rate and the delta. */
  community: string;
  tooltipWinrate?: (row: R, rate: string) => ReactNode;
  tooltipExtra?: (row: R) => ReactNode;
}

/** Texts of the win-rate-by-version chart. */
export interface WinrateByVersionLabels {
  title?: ReactNode;
  /** "Avg: {{avg}}" with the average already formatted as a percentage. */
  average: (avg: string) => string;
  runsLegend: string;
  runs: (count: number) => string;
  current: string;
  beta: string;
}
