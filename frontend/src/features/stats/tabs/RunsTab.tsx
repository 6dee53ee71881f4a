import { lazy } from "react";
import { useTranslation } from "react-i18next";
import { getEncounterMonsters, monsterImageUrl, useGameNames } from "../../../gameData";
import { LazyChart } from "../../../ui";
import { runsKilledBy } from "../drillDown/predicates";
import { gatheredIds } from "../views/runCharts/causesOfDeath";
import type { SliceClickOptions } from "../views/runCharts/CausesOfDeathView";
import { PartialFigures } from "../../community/page/CommunityNotices";
import { partialOverlay, type StatsTabProps } from "./tabProps";

const CausesOfDeathChart = lazy(() => import("../views/runCharts/CausesOfDeathChart"));
const DamageTakenChart = lazy(() => import("../views/runCharts/DamageTakenChart"));
const DeathsByActChart = lazy(() => import("../views/runCharts/DeathsByActChart"));
const DeathHpDistributionChart = lazy(() => import("../views/runCharts/DeathHpDistributionChart"));
const HpByActChart = lazy(() => import("../views/runCharts/HpByActChart"));
const GoldByActChart = lazy(() => import("../views/runCharts/GoldByActChart"));
const RunDurationChart = lazy(() => import("../views/runCharts/RunDurationChart"));

/** The picture of an encounter's first monster, for the drill-down's header. */
function encounterImage(encounterId: string): string | null {
  const first = getEncounterMonsters(encounterId)?.[0];
  return first ? monsterImageUrl(first) : null;
}

// Each chart waits for the summary, not for rows: a list that is empty for the filter (no
// deaths among won runs) says so in its card instead of a placeholder that never ends.
export default function RunsTab(props: StatsTabProps) {
  const { stats, openDrillDown, compareCommunity, communityData } = props;
  const { t } = useTranslation();
  const names = useGameNames();
  const community = compareCommunity ? communityData : null;
  const partial = partialOverlay(props);

  const onSliceClick = (id: string, options: SliceClickOptions) => {
    if ("otherIds" in options) {
      // Runs that arrive while the drawer is open can add killers to "Others": the drawer
      // follows the set the chart gathers from the summary it shows.
      openDrillDown(t("stats_page.drill_killed_by", { name: t("stats_page.others") }), (summary) =>
        runsKilledBy(id, { ...options, otherIds: gatheredIds(summary?.top_killed_by ?? [], options.act, options.query, names) }),
      );
      return;
    }
    openDrillDown(t("stats_page.drill_killed_by", { name: options.displayName }), () => runsKilledBy(id, options), { headerImage: encounterImage(id) });
  };

  return (
    <div className="grid grid-cols-1 gap-4 xl:grid-cols-2">
      <PartialFigures incomplete={partial("deaths")}>
        <LazyChart title={t("stats_run.causes_of_death")} height={506} loading={!stats}>
          <CausesOfDeathChart data={stats?.top_killed_by ?? []} communityDeaths={community?.deaths ?? null} onSliceClick={onSliceClick} />
        </LazyChart>
      </PartialFigures>
      <PartialFigures incomplete={partial("damageTaken")}>
        <LazyChart title={t("stats_run.damage_taken")} height={506} loading={!stats}>
          <DamageTakenChart data={stats?.damage_taken_by_encounter ?? []} communityDamage={community?.damageTaken ?? null} />
        </LazyChart>
      </PartialFigures>
      <PartialFigures incomplete={partial("deaths")}>
        <LazyChart title={t("stats_run.deaths_by_act")} loading={!stats}>
          <DeathsByActChart data={stats?.deaths_by_act ?? []} communityDeaths={community?.deaths ?? null} />
        </LazyChart>
      </PartialFigures>
      <PartialFigures incomplete={partial("deathHp")}>
        <LazyChart title={t("stats_run.death_hp")} loading={!stats}>
          <DeathHpDistributionChart data={stats?.death_hp ?? []} communityDeathHp={community?.deathHp ?? null} />
        </LazyChart>
      </PartialFigures>
      <PartialFigures incomplete={partial("hpByAct")}>
        <LazyChart title={t("stats_run.hp_by_act")} loading={!stats}>
          <HpByActChart data={stats?.hp_by_act ?? []} communityHpByAct={community?.hpByAct ?? null} />
        </LazyChart>
      </PartialFigures>
      <PartialFigures incomplete={partial("goldByAct")}>
        <LazyChart title={t("stats_run.gold_by_act")} loading={!stats}>
          <GoldByActChart data={stats?.gold_by_act ?? []} communityGold={community?.goldByAct ?? null} />
        </LazyChart>
      </PartialFigures>
      <PartialFigures incomplete={partial("runDuration")} className="xl:col-span-2">
        <LazyChart title={t("stats_run.run_duration")} loading={!stats}>
          <RunDurationChart data={stats?.run_durations ?? []} communityRunDuration={community?.runDuration ?? null} />
        </LazyChart>
      </PartialFigures>
    </div>
  );
}
