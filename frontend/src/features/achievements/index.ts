export { AchievementsPage } from "./AchievementsPage";
export { AchievementCard, type AchievementCardProps } from "./AchievementCard";
export { ACHIEVEMENTS, ACHIEVEMENT_TIERS, TIER_STYLES, type AchievementDef, type AchievementTier } from "./achievements";
export { evaluateAchievements, type AchievementResult, type AchievementRun, type AchievementStats, type Progress } from "./evaluate";
export { communityRate, progressPercent, readTitleGlobalStats, type TitleGlobalStats } from "./display";
