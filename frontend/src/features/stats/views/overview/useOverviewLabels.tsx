import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { FilledText, useCountText, useNumberFormat } from "../../../../i18n";
import type { CharacterStatRow } from "../../types";
import { RESULT_COLORS } from "../shared/colors";
import type { RateTexts, ResultsOverTimeLabels, WinrateByAscensionLabels, WinrateByCharacterLabels, WinrateByVersionLabels } from "./labels";
import { formatAvgRunTime, type RunTimeUnits } from "./kpi";


/** The key-figure texts of the overview: record line, wins count and average run time. */
export function useOverviewTexts() {
  const { t } = useTranslation();
  const fmt = useNumberFormat();
  const countText = useCountText();
  return useMemo(() => {
    const units: RunTimeUnits = {
      hoursMinutes: (hours, minutes) => t("overview.run_time_hours", { hours, minutes }),
      minutes: (minutes) => t("overview.run_time_minutes", { minutes }),
    };
    return {
      record: (wins: number, losses: number, abandons: number) =>
        t("overview.kpi_wla", { wins: fmt.number(wins), losses: fmt.number(losses), abandons: fmt.number(abandons) }),
      wins: (count: number) => countText("overview.wins_count", count),
      runs: (count: number) => countText("overview.tooltip_runs", count),
      avgRunTime: (seconds: number | null | undefined) => formatAvgRunTime(seconds, units, (n) => fmt.number(n)),
    };
  }, [t, fmt, countText]);
}

/** The win-rate tooltips' colons and brackets, from the language's texts rather than the code. */
export function useRateTexts(): RateTexts {
  const { t } = useTranslation();
  return useMemo(
    () => ({
      withColon: (label: string) => t("stats_run.with_colon", { label }),
      rateWithRuns: (rate: string, runs: string) => t("overview.rate_with_runs", { rate, runs }),
      labelRateRuns: (label: string, rate: string, runs: string) => t("overview.label_rate_runs", { label, rate, runs }),
      labelValue: (label: string, value: string) => t("stats_run.label_value", { label, value }),
      withDetail: (text: string, detail: string) => t("stats_run.with_detail", { text, detail }),
    }),
    [t],
  );
}

export function useResultsOverTimeLabels(): ResultsOverTimeLabels {
  const { t } = useTranslation();
  return useMemo(
    () => ({
      title: t("overview.results_over_time"),
      day: t("overview.granularity_day"),
      week: t("overview.granularity_week"),
      month: t("overview.granularity_month"),
      cumulative: t("overview.cumulative"),
      wins: t("overview.tooltip_wins"),
      losses: t("overview.tooltip_losses"),
      abandons: t("overview.tooltip_abandons"),
      total: t("overview.tooltip_total"),
      community: t("overview.community"),
    }),
    [t],
  );
}

export function useWinrateByAscensionLabels(): WinrateByAscensionLabels {
  const { t } = useTranslation();
  const countText = useCountText();
  return useMemo(
    () => ({
      title: t("overview.winrate_by_ascension"),
      merged: t("overview.mode_merged"),
      split: t("overview.mode_split"),
      ascension: t("overview.ascension"),
      community: t("overview.community"),
      ascensionLevel: (label: string) => t("overview.ascension_level", { label }),
      runs: (count: number) => countText("overview.tooltip_runs", count),
    }),
    [t, countText],
  );
}

/**
 * The personal statistics page's texts of the character chart: the tooltip shows
 * "Winrate:" with the rate in green and the win/loss/abandon record with the runs.
 */
export function useWinrateByCharacterLabels(): WinrateByCharacterLabels<CharacterStatRow> {
  const { t } = useTranslation();
  const fmt = useNumberFormat();
  const countText = useCountText();
  return useMemo(
    () => ({
      title: t("overview.winrate_by_character"),
      winRate: t("overview.win_rate"),
      community: t("overview.tooltip_community"),
      tooltipWinrate: (_row: CharacterStatRow, rate: string) => (
        <FilledText
          text={(value) => t("stats_run.label_value", { label: t("overview.winrate"), value })}
          node={<span style={{ color: RESULT_COLORS.win }}>{rate}</span>}
        />
      ),
      tooltipExtra: (row: CharacterStatRow) =>
        countText("overview.tooltip_record", row.total, {
          wins: fmt.number(row.wins),
          losses: fmt.number(row.losses),
          abandons: fmt.number(row.abandons),
          total: fmt.number(row.total),
        }),
    }),
    [t, fmt, countText],
  );
}

export function useWinrateByVersionLabels(): WinrateByVersionLabels {
  const { t } = useTranslation();
  const countText = useCountText();
  return useMemo(
    () => ({
      title: t("overview.winrate_by_version"),
      average: (avg: string) => t("overview.version_average", { avg }),
      runsLegend: t("overview.version_runs_legend"),
      runs: (count: number) => countText("overview.tooltip_runs", count),
      current: t("overview.version_tag_current"),
      beta: t("overview.version_tag_beta"),
    }),
    [t, countText],
  );
}
