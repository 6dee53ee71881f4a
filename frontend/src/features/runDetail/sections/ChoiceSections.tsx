import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { useCountText } from "../../../i18n";
import { CardThumbnail, getCardRarity, getDisplayName, getRelicRarity, RelicIcon, rarityTextClass } from "../../../gameData";
import { CardTooltip } from "../../cardText";
import { MapNodeBadge } from "../MapNodeBadge";
import { RelicHoverTooltip } from "../tooltips/hoverTooltips";
import { MonsterHoverTooltip, MonsterTooltip } from "../tooltips/MonsterTooltip";
import type { MapPoint } from "../types";
import { cardPickRows, relicChoiceRows } from "./choices";
import { ROWS_CLASS, SectionPanel } from "./SectionPanel";
import { useEntityName, usePositionLabel } from "./useSectionNames";

type History = readonly (readonly MapPoint[])[];

function CardPickItem({ cardId, buildId, picked }: { cardId: string; buildId: string; picked: boolean }) {
  return (
    <CardTooltip cardId={cardId} buildId={buildId}>
      <span className={`inline-flex items-center gap-1 ${picked ? rarityTextClass(getCardRarity(cardId)) : "text-gray-500 line-through"}`}>
        <CardThumbnail cardId={cardId} buildId={buildId} width={28} height={20} />
        {getDisplayName(cardId, buildId)}
      </span>
    </CardTooltip>
  );
}

/** Card offers and picks; names are the catalogue's own, tooltips unbound to the player's language. */
export function CardPicksSection({ history, buildId }: { history: History; buildId: string }) {
  const { t } = useTranslation();
  const countText = useCountText();
  const position = usePositionLabel();
  const rows = useMemo(() => cardPickRows(history), [history]);
  if (rows.length === 0) return null;
  return (
    <SectionPanel title={t("card_picks.title")} count={countText("card_picks.count", rows.length)}>
      <div className={ROWS_CLASS}>
        {rows.map((r) => (
          <div key={`${r.act}-${r.node}`} className="flex flex-wrap items-center gap-2 py-1.5 text-sm" data-testid="card-pick">
            <span className="w-20 shrink-0 text-xs text-gray-500">{position(r.act, r.node)}</span>
            <MapNodeBadge type={r.type} />
            {r.modelId && (
              <MonsterTooltip monsterId={r.modelId}>
                <span className="text-gray-500">{getDisplayName(r.modelId, buildId)}</span>
              </MonsterTooltip>
            )}
            {r.skippedOffer ? (
              <span className="italic text-gray-500">{t("card_picks.skipped")}</span>
            ) : (
              <CardPickItem cardId={r.picked!} buildId={buildId} picked />
            )}
            {r.skipped.map((id, i) => (
              <CardPickItem key={`${id}-${i}`} cardId={id} buildId={buildId} picked={false} />
            ))}
          </div>
        ))}
      </div>
    </SectionPanel>
  );
}

const RELIC_CHOICE_RARITY_CLASSES: Readonly<Record<string, string>> = {
  starter: "text-gray-400",
  common: "text-gray-400",
  uncommon: "text-sky-300",
  rare: "text-amber-300",
  ancient: "text-indigo-300",
  shop: "text-emerald-300",
  event: "text-purple-300",
};

function RelicChoiceItem({ relicId, buildId, character, picked, name }: { relicId: string; buildId: string; character: string; picked: boolean; name: string }) {
  const rarity = getRelicRarity(relicId, buildId);
  const pickedClass = (rarity && Object.hasOwn(RELIC_CHOICE_RARITY_CLASSES, rarity) && RELIC_CHOICE_RARITY_CLASSES[rarity]) || "text-gray-300";
  return (
    <RelicHoverTooltip relicId={relicId} buildId={buildId} character={character}>
      <span className={`inline-flex items-center gap-1 ${picked ? pickedClass : "text-gray-500 line-through"}`} data-picked={picked}>
        <RelicIcon relicId={relicId} character={character} size={20} />
        {name}
      </span>
    </RelicHoverTooltip>
  );
}

export function RelicChoicesSection({ history, buildId, ascension, character }: { history: History; buildId: string; ascension: number; character: string }) {
  const { t } = useTranslation();
  const countText = useCountText();
  const position = usePositionLabel();
  const name = useEntityName(buildId);
  const rows = useMemo(() => relicChoiceRows(history), [history]);
  if (rows.length === 0) return null;
  return (
    <SectionPanel title={t("relic_choices.title")} count={countText("relic_choices.count", rows.length)}>
      <div className={ROWS_CLASS}>
        {rows.map((r) => (
          <div key={`${r.act}-${r.node}`} className="flex flex-wrap items-center gap-2 py-1.5 text-sm" data-testid="relic-choice">
            <span className="w-20 shrink-0 text-xs text-gray-500">{position(r.act, r.node)}</span>
            <MapNodeBadge type={r.type} />
            {r.modelId && (
              <MonsterHoverTooltip monsterId={r.modelId} ascension={ascension}>
                <span className="text-gray-400">{name(r.modelId)}</span>
              </MonsterHoverTooltip>
            )}
            {r.picked.map((id, i) => (
              <RelicChoiceItem key={`p${i}`} relicId={id} buildId={buildId} character={character} picked name={name(id)} />
            ))}
            {r.skipped.map((id, i) => (
              <RelicChoiceItem key={`s${i}`} relicId={id} buildId={buildId} character={character} picked={false} name={name(id)} />
            ))}
          </div>
        ))}
      </div>
    </SectionPanel>
  );
}
