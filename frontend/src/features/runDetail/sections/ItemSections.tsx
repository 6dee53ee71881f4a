import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { getPotionRarity, getRelicRarity, PotionIcon, RelicIcon } from "../../../gameData";
import { useCountText, useNumberFormat } from "../../../i18n";
import { MapNodeBadge } from "../MapNodeBadge";
import { PotionHoverTooltip, RelicHoverTooltip } from "../tooltips/hoverTooltips";
import { MonsterHoverTooltip } from "../tooltips/MonsterTooltip";
import type { MapPoint, Player } from "../types";
import { POTION_RARITY_CLASSES, potionSlots, potionUses, RELIC_RARITY_CLASSES, rarityChipClass, rarityTextOnly } from "./itemRows";
import { SectionPanel } from "./SectionPanel";
import { useEntityName, usePositionLabel } from "./useSectionNames";

export function RelicsSection({ players, buildId }: { players: readonly Player[]; buildId: string }) {
  const { t } = useTranslation();
  const countText = useCountText();
  const name = useEntityName(buildId);
  const player = players[0];
  const relics = player?.relics ?? [];
  return (
    <SectionPanel title={t("relics.title")} count={countText("relics.count", relics.length)}>
      {relics.length === 0 ? (
        <p className="text-sm text-gray-500">{t("relics.empty")}</p>
      ) : (
        <div className="flex flex-wrap gap-1.5" data-testid="relic-list">
          {relics.map((r, i) => (
            <RelicHoverTooltip key={`${r.id}-${i}`} relicId={r.id} buildId={buildId} character={player?.character}>
              <span className={`inline-flex items-center gap-1 rounded border px-1.5 py-0.5 text-xs ${rarityChipClass(RELIC_RARITY_CLASSES, getRelicRarity(r.id, buildId))}`}>
                <RelicIcon relicId={r.id} character={player?.character} size={20} />
                {name(r.id)}
              </span>
            </RelicHoverTooltip>
          ))}
        </div>
      )}
    </SectionPanel>
  );
}

interface PotionsProps {
  players: readonly Player[];
  history: readonly (readonly MapPoint[])[];
  buildId: string;
  ascension: number;
  character: string;
}

export function PotionsSection({ players, history, buildId, ascension, character }: PotionsProps) {
  const { t } = useTranslation();
  const countText = useCountText();
  const name = useEntityName(buildId);
  const position = usePositionLabel();
  const player = players[0];
  const fmt = useNumberFormat();
  const { slots, count, max } = useMemo(() => potionSlots(player ?? { potions: [], max_potion_slot_count: 0 }), [player]);
  const uses = useMemo(() => potionUses(history), [history]);
  return (
    <SectionPanel title={t("potions.title")} count={countText("potions.slots", max, { used: fmt.number(count) })}>
      <div className="flex flex-wrap gap-1.5" data-testid="potion-slots">
        {slots.map((id, i) =>
          id === null ? (
            <span key={i} className="inline-flex h-10 w-16 items-center justify-center rounded border border-dashed border-gray-600 text-gray-600">
              —
            </span>
          ) : (
            <PotionHoverTooltip key={i} potionId={id} buildId={buildId} character={character}>
              <span className={`inline-flex items-center gap-1 rounded border px-1.5 py-0.5 text-xs ${rarityChipClass(POTION_RARITY_CLASSES, getPotionRarity(id))}`}>
                <PotionIcon potionId={id} size={32} />
                {name(id)}
              </span>
            </PotionHoverTooltip>
          ),
        )}
      </div>
      {uses.length > 0 && (
        <div className="mt-3">
          <div className="mb-1 text-xs uppercase tracking-wide text-gray-500">{t("potions.used_during_run")}</div>
          {uses.map((u) => (
            <div key={`${u.act}-${u.node}`} className="flex flex-wrap items-center gap-2 py-1 text-sm">
              <span className="w-20 shrink-0 text-xs text-gray-500">{position(u.act, u.node)}</span>
              <MapNodeBadge type={u.type} />
              {u.modelId && (
                <MonsterHoverTooltip monsterId={u.modelId} ascension={ascension}>
                  <span className="text-gray-300">{name(u.modelId)}</span>
                </MonsterHoverTooltip>
              )}
              {u.potions.map((p, i) => (
                <PotionHoverTooltip key={`${p}-${i}`} potionId={p} buildId={buildId} character={character}>
                  <span className={`inline-flex items-center gap-1 ${rarityTextOnly(POTION_RARITY_CLASSES, getPotionRarity(p))}`}>
                    <PotionIcon potionId={p} size={24} />
                    {name(p)}
                  </span>
                </PotionHoverTooltip>
              ))}
            </div>
          ))}
        </div>
      )}
      {count === 0 && uses.length === 0 && <p className="mt-2 text-sm text-gray-500">{t("potions.no_potions")}</p>}
    </SectionPanel>
  );
}
