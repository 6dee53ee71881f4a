import type { ToggleOption } from "../../../ui";
import type { BrushWindow } from "../../stats/views/runCharts/deckSize";
import type { CommunityOverview } from "../data";
import type { LocalFilter } from "../figures/localFilters";
import type { GlobalData } from "./useGlobalData";

/** What every tab of the global page receives. */
export interface GlobalTabProps {
  data: GlobalData;
  /** The page's filters that work on the rows. */
  filter: LocalFilter;
  /** The key figures after the local filters. */
  overview: CommunityOverview | null;
  /** The one chosen character, or null with none or several. */
  character: string | null;
  characterOptions: readonly ToggleOption[];
  selectCharacter: (character: string) => void;
  /** The deck-size chart's zoom window, kept by the page. */
  deckSizeBrush: BrushWindow | null;
  onDeckSizeBrush: (window: BrushWindow) => void;
}
