import { Trophy } from "lucide-react";
import { useTranslation } from "react-i18next";
import { useNumberFormat } from "../../i18n/numberFormat";
import { Skeleton } from "../../ui";
import { ACHIEVEMENTS, ACHIEVEMENT_TIERS, TIER_STYLES } from "./achievements";
import { AchievementCard } from "./AchievementCard";
import { useAchievements, useTitleGlobalStats } from "./useAchievements";

const PLACEHOLDER_ROWS = [0, 1, 2];

/** The titles the player has earned from their run history, rarest tier first. */
export function AchievementsPage() {
  const { t } = useTranslation();
  const fmt = useNumberFormat();
  const result = useAchievements();
  const global = useTitleGlobalStats();
  const total = ACHIEVEMENTS.length;
  const earnedCount = result ? ACHIEVEMENTS.filter((a) => result.earned.has(a.id)).length : 0;

  return (
    <div className="flex flex-col" data-testid="achievements-page">
      <header className="sticky top-0 z-10 flex flex-col gap-2 bg-gray-900/95 pb-3 pt-1 backdrop-blur">
        <div className="flex items-end gap-4">
          <div className="flex-1">
            <h1 className="flex items-center gap-2 text-xl font-semibold text-gray-100">
              <Trophy size={20} className="text-amber-400" />
              {t("achievements.page_title")}
            </h1>
            <div className="h-5 text-sm text-gray-400" data-testid="achievements-unlocked">
              {result ? t("achievements.progress", { earned: fmt.number(earnedCount), total: fmt.number(total) }) : ""}
            </div>
          </div>
          <div className="w-40 shrink-0 text-xs text-gray-500">
            {t("achievements.community_rate")}
            {global.unavailable && (
              <div role="status" className="text-amber-400/80">
                {t("achievements.community_unavailable")}
              </div>
            )}
          </div>
        </div>
        <div className="h-1.5 w-full overflow-hidden rounded-full bg-gray-800">
          <div
            className="h-full rounded-full bg-amber-400/70"
            data-testid="achievements-overall-bar"
            style={{ width: `${(earnedCount / total) * 100}%` }}
          />
        </div>
      </header>

      {ACHIEVEMENT_TIERS.map((tier) => (
        <section key={tier} className="mt-4 flex flex-col gap-2" aria-label={t(`achievements.tier_${tier}`)}>
          {result ? (
            <>
              <h2 className={`text-sm font-semibold uppercase tracking-wide ${TIER_STYLES[tier].text}`}>
                {t(`achievements.tier_${tier}`)}
              </h2>
              {ACHIEVEMENTS.filter((a) => a.tier === tier).map((a) => (
                <AchievementCard
                  key={a.id}
                  titleId={a.id}
                  figure={a.figure}
                  share={a.share}
                  tier={tier}
                  earned={result.earned.has(a.id)}
                  progress={result.progress.get(a.id)}
                  globalStats={global.stats}
                  globalLoading={global.loading}
                  globalUnavailable={global.unavailable}
                />
              ))}
            </>
          ) : (
            <div data-testid="achievements-placeholder" className="flex flex-col gap-2">
              <Skeleton className="h-4 w-24" />
              {PLACEHOLDER_ROWS.map((row) => (
                <Skeleton key={row} className="h-14 w-full" />
              ))}
            </div>
          )}
        </section>
      ))}
    </div>
  );
}
