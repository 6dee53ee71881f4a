import { humaniseId, localizedName } from "../../../../gameData";
import type { GameNames } from "../../types";

/** An entity's name in the player's language, else the catalogue's, else one made from the id. */
export function entityName(id: string, gameNames: GameNames): string {
  return localizedName(id, gameNames) || humaniseId(id);
}

/** A character's short name ("Ironclad"), from "CHARACTER_SHORT." in the names, else humanised. */
export function characterShortName(id: string, gameNames: GameNames): string {
  const short = id.replace(/^CHARACTER\./, "CHARACTER_SHORT.");
  return (Object.hasOwn(gameNames, short) ? gameNames[short] : undefined) ?? humaniseId(id);
}
