import type { CompareData, CompareField } from "../../community/data";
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
  /** The community figures whose read came only in part: the overlays they feed say so. */
  communityIncomplete: readonly CompareField[];
  characterOptions: readonly CharacterOption[];
  setCharacters: (characters: string[]) => void;
}

/** Whether an overlay fed by these community figures shows a read that came only in part; never while not comparing. */
export const partialOverlay =
  ({ compareCommunity, communityIncomplete }: Pick<StatsTabProps, "compareCommunity" | "communityIncomplete">) =>
  (...fields: CompareField[]): boolean =>
    compareCommunity && fields.some((field) => communityIncomplete.includes(field));
