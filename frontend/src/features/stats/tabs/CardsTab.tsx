import { lazy } from "react";
import { useTranslation } from "react-i18next";
import { useGameNames } from "../../../gameData";
import { CharacterSelectCallout, LazyChart } from "../../../ui";
import { CardDeviationSummary, DeviationPlaceholder } from "../deviation/DeviationSummary";
import { useCardDeviation } from "../deviation/useDeviation";
import { PartialFigures } from "../../community/page/CommunityNotices";
import { partialOverlay, type StatsTabProps } from "./tabProps";

const DeckSizeDistributionChart = lazy(() => import("../views/runCharts/DeckSizeDistributionChart"));
const CardPickRatesTable = lazy(() => import("../views/tables/CardPickRatesTable"));
const CardCorrelationTable = lazy(() => import("../views/tables/CardCorrelationTable"));

export const CARD_PICK_MIN_OFFERS = 3;
const TABLE_HEIGHT = 520;

export default function CardsTab(props: StatsTabProps) {
  const { stats, compareCommunity, communityData, communityLoading, communityCardsLoading, characterOptions, setCharacters } = props;
  const { t } = useTranslation();
  const names = useGameNames();
  const community = compareCommunity ? communityData : null;
  const cardsLoading = compareCommunity && (communityLoading || communityCardsLoading);
  const cardPicks = community?.cardPicks ?? null;
  const deviation = useCardDeviation(stats?.card_picks, cardPicks, names);
  const loading = stats === null;
  const tableSpan = compareCommunity ? "xl:col-span-2" : "";
  const partial = partialOverlay(props);

  return (
    <div className="grid grid-cols-1 gap-4 xl:grid-cols-2">
      <PartialFigures incomplete={partial("deckSizes")} className="xl:col-span-2">
        <LazyChart title={t("stats_run.deck_sizes")} loading={!stats}>
          <DeckSizeDistributionChart data={stats?.deck_sizes ?? []} communityDeckSizes={community?.deckSizes ?? null} />
        </LazyChart>
      </PartialFigures>
      {compareCommunity && !cardPicks && !cardsLoading && (
        <div className="xl:col-span-2">
          <CharacterSelectCallout characters={characterOptions} onSelect={(c) => setCharacters([c])} label={t("stats_page.callout_cards")} />
        </div>
      )}
      {/* A deviation panel that shows nothing of a failed read carries no line; the pick-rate table below it does. */}
      {compareCommunity &&
        (cardsLoading && !cardPicks ? (
          <div className="xl:col-span-2">
            <DeviationPlaceholder />
          </div>
        ) : (
          deviation && (
            <PartialFigures incomplete={partial("cardPicks")} className="xl:col-span-2">
              <CardDeviationSummary deviation={deviation} />
            </PartialFigures>
          )
        ))}
      <PartialFigures incomplete={partial("cardPicks")} className={tableSpan}>
        <LazyChart title={t("tables.card_pick_rates_title", { count: CARD_PICK_MIN_OFFERS, min: CARD_PICK_MIN_OFFERS })} height={TABLE_HEIGHT} raw loading={loading}>
          <CardPickRatesTable data={stats?.card_picks ?? []} communityData={cardPicks} communityLoading={cardsLoading} height={TABLE_HEIGHT} />
        </LazyChart>
      </PartialFigures>
      <PartialFigures incomplete={partial("cardCorrelation")} className={tableSpan}>
        <LazyChart title={t("tables.card_correlation_title")} height={TABLE_HEIGHT} raw loading={loading}>
          <CardCorrelationTable
            data={stats?.deck_cards ?? []}
            communityData={community?.cardCorrelation ?? null}
            communityLoading={cardsLoading}
            height={TABLE_HEIGHT}
          />
        </LazyChart>
      </PartialFigures>
    </div>
  );
}
