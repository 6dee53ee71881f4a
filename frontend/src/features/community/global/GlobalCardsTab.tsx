import { useTranslation } from "react-i18next";
import { CharacterSelectCallout } from "../../../ui";
import { CommunityCardTables } from "../page/CommunityCardTables";
import type { GlobalTabProps } from "./tabProps";

export default function GlobalCardsTab({ data, character, characterOptions, selectCharacter }: GlobalTabProps) {
  const { t } = useTranslation();
  if (!character) return <CharacterSelectCallout characters={characterOptions} onSelect={selectCharacter} label={t("community.select_character_hint")} />;
  return (
    <CommunityCardTables
      character={character}
      cardPicks={data.cardPicks}
      cardCorrelation={data.cardCorrelation}
      picksIncomplete={data.incomplete.includes("cardPicks")}
      correlationIncomplete={data.incomplete.includes("cardCorrelation")}
    />
  );
}
