import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { FilledText, formatTime, useCountText } from "../../../i18n";
import type { WinrateByCharacterLabels, WinrateByVersionLabels } from "../../stats/views/overview/labels";
import type { CharacterWinrateFigure } from "../figures/globalFigures";

/** The community's figures are all the chart shows, so its tooltip names them and counts their runs. */
export function useCommunityCharacterLabels(): WinrateByCharacterLabels<CharacterWinrateFigure> {
  const { t } = useTranslation();
  const countText = useCountText();
  return useMemo(
    () => ({
      title: t("community.chart_winrate_by_character"),
      winRate: t("overview.win_rate"),
      community: t("overview.tooltip_community"),
      tooltipWinrate: (_row: CharacterWinrateFigure, rate: string) => (
        <FilledText
          text={(value) => t("stats_run.label_value", { label: t("community.community"), value })}
          node={<span className="text-emerald-400">{rate}</span>}
        />
      ),
      tooltipExtra: (row: CharacterWinrateFigure) => countText("community.runs_count", row.runs),
    }),
    [t, countText],
  );
}

/** The version chart's texts; the pages differ only in the tooltip's count of runs. */
export function useCommunityVersionLabels(runsKey: "overview.tooltip_runs" | "community.chart_winrate_by_version_runs"): WinrateByVersionLabels {
  const { t } = useTranslation();
  const countText = useCountText();
  return useMemo(
    () => ({
      title: t("community.chart_winrate_by_version"),
      average: (avg: string) => t("community.chart_winrate_by_version_avg", { avg }),
      runsLegend: t("community.chart_winrate_by_version_runs_legend"),
      runs: (count: number) => countText(runsKey, count),
      current: t("overview.version_tag_current"),
      beta: t("overview.version_tag_beta"),
    }),
    [t, countText, runsKey],
  );
}

/** "Last updated: … · 12,345 runs analyzed", the date in the interface language. */
export function useLastUpdatedText(): (refreshedAt: string, runs: number) => string {
  const { i18n } = useTranslation();
  const countText = useCountText();
  return useMemo(() => {
    return (refreshedAt: string, runs: number) => {
      const date = formatTime(new Date(refreshedAt), i18n.language, "dateTime") || refreshedAt;
      return countText("community.last_updated", runs, { date });
    };
  }, [i18n.language, countText]);
}
