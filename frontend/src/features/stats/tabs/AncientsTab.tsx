import { lazy } from "react";
import { useTranslation } from "react-i18next";
import { ChartSuspense } from "../ChartSuspense";
import { PartialFigures } from "../../community/page/CommunityNotices";
import { partialOverlay, type StatsTabProps } from "./tabProps";

const AncientsTable = lazy(() => import("../views/ancients/AncientsTableModule"));

/** The overview's community win rate as a number; none when it is not finite. */
function baseline(value: unknown): number | undefined {
  const n = typeof value === "string" ? Number(value) : value;
  return typeof n === "number" && Number.isFinite(n) ? n : undefined;
}

export default function AncientsTab(props: StatsTabProps) {
  const { stats, compareCommunity, communityData, communityAncientsLoading, characterOptions, setCharacters } = props;
  const { t } = useTranslation();
  const community = compareCommunity ? communityData : null;
  const onlyCharacter = stats?.by_character.length === 1 ? stats.by_character[0]!.character : undefined;
  // The community's win rate is the baseline its blessings are measured against.
  return (
    <PartialFigures incomplete={partialOverlay(props)("ancientStats", "overview")}>
      <ChartSuspense title={t("stats_page.tab_ancients")} raw loading={stats === null}>
        <AncientsTable
          ancientStats={stats?.ancient_stats ?? []}
          ancientActs={stats?.ancient_acts ?? []}
          ancientElos={stats?.ancient_elos ?? []}
          baselineWinratePct={stats?.winrate ?? 0}
          filteredCharacter={onlyCharacter}
          communityAncientStats={community?.ancientStats ?? undefined}
          communityBaselineWinratePct={baseline(community?.overview?.global_winrate)}
          communityLoading={compareCommunity && communityAncientsLoading}
          characterOptions={characterOptions}
          onSelectCharacter={(c: string) => setCharacters([c])}
        />
      </ChartSuspense>
    </PartialFigures>
  );
}
