import type { RunDetail } from "../types";
import { CampfireSection } from "./CampfireSection";
import { CardPicksSection, RelicChoicesSection } from "./ChoiceSections";
import { CombatsSection } from "./CombatsSection";
import { DeckSection } from "./DeckSection";
import { EventsSection } from "./EventsSection";
import { PotionsSection, RelicsSection } from "./ItemSections";
import { GoldChart, HpChart } from "./RunCharts";
import { RunStatsSection } from "./RunStatsSection";
import { RunTimeline } from "./RunTimeline";

const PAIR = "grid grid-cols-1 gap-4 lg:grid-cols-2";

/** The run's sections below the header and notes, in page order. */
export function RunSections({ detail }: { detail: RunDetail }) {
  const history = detail.map_point_history;
  const { build_id: buildId, ascension, character } = detail.summary;
  return (
    <div className="space-y-4">
      <RunStatsSection history={history} />
      <DeckSection players={detail.players} buildId={buildId} />
      <div className={PAIR}>
        <RelicsSection players={detail.players} buildId={buildId} />
        <PotionsSection players={detail.players} history={history} buildId={buildId} ascension={ascension} character={character} />
      </div>
      <div className={PAIR}>
        <HpChart history={history} />
        <GoldChart history={history} />
      </div>
      <RunTimeline history={history} result={detail.summary.result} buildId={buildId} ascension={ascension} character={character} />
      <CombatsSection history={history} buildId={buildId} ascension={ascension} />
      <div className={PAIR}>
        <CardPicksSection history={history} buildId={buildId} />
        <RelicChoicesSection history={history} buildId={buildId} ascension={ascension} character={character} />
      </div>
      <div className={PAIR}>
        <CampfireSection history={history} buildId={buildId} />
        <EventsSection history={history} buildId={buildId} />
      </div>
    </div>
  );
}
