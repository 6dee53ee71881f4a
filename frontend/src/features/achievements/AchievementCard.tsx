import { Check, Lock } from "lucide-react";
import { useTranslation } from "react-i18next";
import { useCountText, useNumberFormat } from "../../i18n/numberFormat";
import { Skeleton } from "../../ui";
import { TIER_STYLES, type AchievementTier } from "./achievements";
import { barWidth, communityRate, progressPercent, type TitleGlobalStats } from "./display";
import type { Progress } from "./evaluate";

export interface AchievementCardProps {
  titleId: string;
  /** The number the description names. */
  figure?: number;
  /** The share in percent the description names. */
  share?: number;
  tier: AchievementTier;
  earned: boolean;
  progress?: Progress;
  globalStats: TitleGlobalStats | null;
  globalLoading: boolean;
  /** The community rates could not be had: the column shows a dash instead of a 0 % that would mislead. */
  globalUnavailable?: boolean;
}

/** One title: the player's own state on the left, the community's share on the right. */
export function AchievementCard({ titleId, figure, share, tier, earned, progress, globalStats, globalLoading, globalUnavailable = false }: AchievementCardProps) {
  const { t } = useTranslation();
  const fmt = useNumberFormat();
  const countText = useCountText();
  const style = TIER_STYLES[tier];
  const percent = progressPercent(progress, earned);
  const showProgress = !earned && progress !== undefined && percent !== null;
  const rate = communityRate(globalStats, titleId);
  const holders = globalStats?.holders[titleId] ?? 0;
  const title = t(`achievements.title_${titleId}`);
  const description = t(`achievements.desc_${titleId}`, { figure: fmt.number(figure), share: fmt.percent(share, 0) });

  return (
    <div className="flex items-stretch gap-4" data-testid={`achievement-${titleId}`} data-earned={earned}>
      <div
        className={`relative flex min-w-0 flex-1 items-center gap-3 overflow-hidden rounded-lg border px-3 py-2.5 ${
          earned ? style.earned : "border-gray-700/60 bg-gray-800/40"
        }`}
      >
        <div
          className={`flex h-9 w-9 shrink-0 items-center justify-center rounded-md border ${
            earned ? `${style.earned} ${style.text}` : "border-gray-700 bg-gray-800 text-gray-500"
          }`}
          role="img"
          aria-label={t(earned ? "achievements.unlocked" : "achievements.locked")}
        >
          {earned ? <Check size={18} /> : <Lock size={16} />}
        </div>
        <div className="min-w-0 flex-1">
          <div className={`truncate text-sm font-semibold ${earned ? style.text : "text-gray-400"}`} title={title}>
            {title}
          </div>
          <div className="truncate text-xs text-gray-500" title={description}>
            {description}
          </div>
        </div>
        {showProgress && (
          <>
            <div className="shrink-0 text-xs tabular-nums text-gray-400" data-testid="achievement-progress">
              {fmt.number(progress.current)} / {fmt.number(progress.target)}
            </div>
            <div className="absolute inset-x-0 bottom-0 h-0.5 bg-gray-700/40">
              <div
                className="h-full"
                data-testid="achievement-progress-bar"
                role="progressbar"
                aria-label={t("achievements.progress_label", { current: fmt.number(progress.current), target: fmt.number(progress.target) })}
                aria-valuenow={percent}
                aria-valuemin={0}
                aria-valuemax={100}
                style={{ width: barWidth(percent), backgroundColor: style.progress }}
              />
            </div>
          </>
        )}
      </div>
      <div className="flex w-40 shrink-0 flex-col justify-center gap-1" data-testid="achievement-community">
        {globalLoading ? (
          <>
            <Skeleton className="h-1.5 w-full" />
            <Skeleton className="h-3 w-20" />
          </>
        ) : globalUnavailable ? (
          <span className="text-xs text-gray-500" title={t("achievements.community_unavailable")} aria-label={t("achievements.community_unavailable")}>
            —
          </span>
        ) : (
          <>
            <div className="h-1.5 w-full overflow-hidden rounded-full bg-gray-800">
              <div
                className={`h-full rounded-full ${earned ? "bg-emerald-400" : "bg-gray-500/40"}`}
                data-testid="achievement-community-bar"
                style={{ width: barWidth(rate) }}
              />
            </div>
            <div className="flex justify-between text-xs tabular-nums text-gray-400">
              <span>{fmt.percent(rate, Number.isInteger(rate) ? 0 : 1)}</span>
              <span>{countText("achievements.players_count", holders)}</span>
            </div>
          </>
        )}
      </div>
    </div>
  );
}
