import { lazy, useMemo } from "react";
import { useTranslation } from "react-i18next";
import { ChartSuspense } from "../../stats/ChartSuspense";
import type { CommunityDamageRow, CommunityDeathRow } from "../data";
import { ALL_TESTS, damageFigures, deathFigures, type RowTest } from "../figures/globalFigures";
import type { LocalFilter } from "../figures/localFilters";
import { PartialFigures } from "./CommunityNotices";
import { ENCOUNTER_CARD_HEIGHT } from "./layout";

const CommunityCausesOfDeath = lazy(() => import("../views/CommunityCausesOfDeath"));
const CommunityDamageTaken = lazy(() => import("../views/CommunityDamageTaken"));

export interface CommunityEncounterCardsProps {
  /** Null while unknown. */
  deaths: readonly CommunityDeathRow[] | null;
  damageTaken: readonly CommunityDamageRow[] | null;
  /** The page's filters on the rows, and which of them the rows are held to. */
  filter: LocalFilter;
  tests?: readonly RowTest[];
  /** Whether the rows shown are only part of them: a read failed on the way. */
  deathsIncomplete: boolean;
  damageIncomplete: boolean;
}

/** The causes-of-death and damage-taken cards, as two cells of the page's own grid. */
export function CommunityEncounterCards({ deaths, damageTaken, filter, tests = ALL_TESTS, deathsIncomplete, damageIncomplete }: CommunityEncounterCardsProps) {
  const { t } = useTranslation();
  const deathRows = useMemo(() => deathFigures(deaths, filter, tests), [deaths, filter, tests]);
  const damageRows = useMemo(() => damageFigures(damageTaken, filter, tests), [damageTaken, filter, tests]);
  return (
    <>
      <PartialFigures incomplete={deathsIncomplete}>
        <ChartSuspense title={t("community.chart_top_deaths")} height={ENCOUNTER_CARD_HEIGHT} loading={!deaths}>
          <CommunityCausesOfDeath data={deathRows} />
        </ChartSuspense>
      </PartialFigures>
      <PartialFigures incomplete={damageIncomplete}>
        <ChartSuspense title={t("community.chart_damage_taken")} height={ENCOUNTER_CARD_HEIGHT} loading={!damageTaken}>
          <CommunityDamageTaken data={damageRows} />
        </ChartSuspense>
      </PartialFigures>
    </>
  );
}
