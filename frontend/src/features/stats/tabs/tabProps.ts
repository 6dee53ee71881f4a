import type { CompareData } from "../../community/data";
import type { OpenDrillDown } from "../drillDown/useDrillDown";
import type { StatsSummary } from "../types";

/** The community figures laid over the personal ones; the tab lists stay null until their tab asked. */
export type CommunityCompareData = CompareData;

export interface CharacterOption {
  value: string;
  label: string;
}

/** What every tab of the statistics page receives. */
export interface StatsTabProps {
  stats: StatsSummary | null;
  openDrillDown: OpenDrillDown;
  compareCommunity: boolean;
  communityData: CommunityCompareData | null;
  communityLoading: boolean;
  communityCardsLoading: boolean;
  communityRelicsLoading: boolean;
  communityAncientsLoading: boolean;
  characterOptions: readonly CharacterOption[];
  setCharacters: (characters: string[]) => void;
}
