import { useMemo } from "react";
import { useGameNames } from "../../../gameData";
import { characterIconUrl } from "../../../i18n";
import { CHARACTERS, getCharacterColor, type ToggleOption } from "../../../ui";
import { characterLabel } from "../../runDetail/header/runHeaderText";

/** The game's own characters, in display order, as the character toggles and callouts offer them. */
export function useCharacterOptions(): ToggleOption[] {
  const names = useGameNames();
  return useMemo(
    () => CHARACTERS.map((id) => ({ value: id, label: characterLabel(id, names), color: getCharacterColor(id), icon: characterIconUrl(id) })),
    [names],
  );
}
