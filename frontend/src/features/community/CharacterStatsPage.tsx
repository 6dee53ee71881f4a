import { ArrowLeft, Percent, TrendingUp, Trophy } from "lucide-react";
import { lazy, useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate, useParams } from "react-router";
import { useGameNames } from "../../gameData";
import { characterIconUrl, fromCharacterSlug, useNumberFormat } from "../../i18n";
import { getCharacterColor } from "../../ui";
import { characterLabel } from "../runDetail/header/runHeaderText";
import { FilterBar, useFilters } from "../runs/filters";
import { ChartSuspense } from "../stats/ChartSuspense";
import { KpiCard } from "../stats/views/overview/KpiCard";
import { useOverviewTexts } from "../stats/views/overview/useOverviewLabels";
import { WinrateByVersionChart } from "../stats/views/overview/WinrateByVersionChart";
import { useCharacterData } from "./character/useCharacterData";
import { characterRelicTotals, characterSummary, characterTotalRuns, characterWinrateByVersion } from "./figures/characterFigures";
import { characterRelicFigures, deckSizeFigures, WITHOUT_CHARACTER } from "./figures/globalFigures";
import { ascensionValues, baseFilterOf, characterReadFilterOf, localFilterOf, versionsOf } from "./figures/localFilters";
import { CommunityCardTables } from "./page/CommunityCardTables";
import { CommunityEncounterCards } from "./page/CommunityEncounterCards";
import { CommunityFilterControls } from "./page/CommunityFilterControls";
import { LastUpdated, OfflineNotice, PartialFigures } from "./page/CommunityNotices";
import { VERSION_TAGS } from "./page/layout";
import { useCommunityVersionLabels } from "./page/useCommunityLabels";

const CommunityRelicWinrates = lazy(() => import("./views/CommunityRelicWinrates"));
const DeckSizeDistributionChart = lazy(() => import("../stats/views/runCharts/DeckSizeDistributionChart"));

/** One character's community figures; the service narrows them to the character, the page to results, ascension and build. */
export function CharacterStatsPage() {
  const { t } = useTranslation();
  const fmt = useNumberFormat();
  const navigate = useNavigate();
  const names = useGameNames();
  const texts = useOverviewTexts();
  const versionLabels = useCommunityVersionLabels("community.chart_winrate_by_version_runs");
  const { characterSlug = "" } = useParams();
  const character = fromCharacterSlug(characterSlug);
  const color = getCharacterColor(character);

  const filters = useFilters("char-stats");
  const { filter } = filters;
  const base = useMemo(() => baseFilterOf(filter, character), [filter, character]);
  const readFilter = useMemo(() => characterReadFilterOf(filter), [filter]);
  const data = useCharacterData(character, base, readFilter);
  const { winrates, deaths, deckSizes, damageTaken, relics, loading, incomplete } = data;
  const partialRates = incomplete.includes("winrates");

  const local = useMemo(() => localFilterOf(filter), [filter]);
  const summary = useMemo(() => characterSummary(winrates, local), [winrates, local]);
  const byVersion = useMemo(() => characterWinrateByVersion(winrates, local, character), [winrates, local, character]);
  const relicTotals = useMemo(() => characterRelicTotals(winrates, local), [winrates, local]);
  const relicRows = useMemo(() => characterRelicFigures(relics), [relics]);
  const deckRows = useMemo(() => deckSizeFigures(deckSizes, local, false), [deckSizes, local]);
  // The filter bar stays once shown: a new game mode clears the rows while they load, and a
  // bar that left with them would take an open select or a dragged slider along. Until the
  // new rows come it keeps the last ones of this character.
  const [barRows, setBarRows] = useState({ character, winrates });
  if ((winrates && winrates !== barRows.winrates) || character !== barRows.character) setBarRows({ character, winrates });
  const barSummary = useMemo(() => characterSummary(barRows.winrates, local), [barRows, local]);
  const ascensions = useMemo(() => ascensionValues(barRows.winrates), [barRows]);
  const versions = useMemo(() => versionsOf(barRows.winrates), [barRows]);

  if (data.offline) return <OfflineNotice />;

  return (
    <div className="flex min-w-0 flex-col gap-4" data-testid="character-stats-page">
      <div className="sticky top-0 z-20 -mx-6 -mt-3 flex flex-col gap-2 bg-gray-900/95 px-6 pt-3 pb-2 backdrop-blur">
        <div className="flex min-w-0 items-center gap-3">
          <button
            type="button"
            onClick={() => navigate("/global-stats")}
            className="inline-flex shrink-0 items-center gap-1 rounded px-2 py-1 text-xs text-gray-400 hover:bg-gray-800 hover:text-gray-200"
          >
            <ArrowLeft size={14} aria-hidden />
            {t("community.back_to_global")}
          </button>
          <img src={characterIconUrl(character)} alt="" className="h-12 w-12 shrink-0 rounded-lg" />
          <div className="min-w-0">
            <h1 className="truncate text-xl font-bold" style={{ color }}>
              {characterLabel(character, names)}
            </h1>
            <p className="text-xs text-gray-500">{t("sidebar.nav_global_statistics")}</p>
          </div>
        </div>
        {barRows.winrates && (
          <FilterBar matchCount={barSummary.total_runs} totalCount={characterTotalRuns(barRows.winrates)} hasActiveFilters={filters.hasActiveFilters} onReset={filters.resetFilters}>
            <CommunityFilterControls filters={filters} ascensions={ascensions} versions={versions} />
          </FilterBar>
        )}
      </div>
      <LastUpdated metadata={data.metadata} />
      <PartialFigures incomplete={partialRates}>
        <div className="grid grid-cols-1 gap-4 lg:grid-cols-3">
          <div className="grid grid-cols-[repeat(auto-fill,minmax(160px,1fr))] content-start gap-3 lg:grid-cols-1" data-testid="kpi-cards">
            <KpiCard
              icon={Trophy}
              label={t("community.kpi_total_runs")}
              value={fmt.number(summary.total_runs)}
              sub={texts.record(summary.total_wins, summary.total_losses, summary.total_abandons)}
              loading={loading}
            />
            <KpiCard icon={Percent} label={t("community.kpi_global_winrate")} value={fmt.percent(Number(summary.global_winrate))} loading={loading} />
            <KpiCard icon={TrendingUp} label={t("community.kpi_avg_ascension")} value={fmt.number(summary.avg_ascension, 1)} loading={loading} />
          </div>
          <div className="min-w-0 lg:col-span-2">
            <WinrateByVersionChart data={byVersion} gameNames={names} lineColor={color} versionTags={VERSION_TAGS} labels={versionLabels} loading={loading} />
          </div>
        </div>
      </PartialFigures>
      <CommunityCardTables
        character={character}
        cardPicks={data.cardPicks}
        cardCorrelation={data.cardCorrelation}
        picksIncomplete={incomplete.includes("cardPicks")}
        correlationIncomplete={incomplete.includes("cardCorrelation")}
      />
      <PartialFigures incomplete={incomplete.includes("relics") || partialRates}>
        <ChartSuspense title={t("community.table_relics")} raw loading={!relics}>
          <CommunityRelicWinrates data={relicRows} totalWins={relicTotals.wins} totalLosses={relicTotals.losses} />
        </ChartSuspense>
      </PartialFigures>
      <PartialFigures incomplete={incomplete.includes("deckSizes")}>
        <ChartSuspense title={t("stats_run.deck_sizes")} loading={!deckSizes}>
          <DeckSizeDistributionChart data={deckRows} />
        </ChartSuspense>
      </PartialFigures>
      <div className="grid grid-cols-1 gap-4 xl:grid-cols-2">
        <CommunityEncounterCards
          deaths={deaths}
          damageTaken={damageTaken}
          filter={local}
          tests={WITHOUT_CHARACTER}
          deathsIncomplete={incomplete.includes("deaths")}
          damageIncomplete={incomplete.includes("damageTaken")}
        />
      </div>
    </div>
  );
}
