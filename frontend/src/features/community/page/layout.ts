import { GAME_VERSIONS } from "../../../gameData";

/** The build the game ships as stable is tagged "current" under the version chart; the view tags the newest as beta. */
export const VERSION_TAGS = { [GAME_VERSIONS.stable]: "current" } as const;

/** The causes-of-death and damage cards are as tall as on the statistics page. */
export const ENCOUNTER_CARD_HEIGHT = 506;

/** A key figure that could not be read: a dash, never a 0 that reads as a figure. */
export const NOT_READ = "—";
