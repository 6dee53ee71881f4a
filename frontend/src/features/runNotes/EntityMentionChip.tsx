import { Skull } from "lucide-react";
import type { ReactNode } from "react";
import { BetaBadge, CardThumbnail, getDisplayName, PotionIcon, RelicIcon, rarityTextClass } from "../../gameData";
import { CardTooltip, PotionTooltip, RelicTooltip } from "../cardText";
import { MonsterTooltip } from "../runDetail/tooltips/MonsterTooltip";
import { betaKindOf, isMentionType, mentionRarity, type MentionType } from "./mentions";

/** The small picture in front of a mentioned entity's name. */
export function MentionIcon({ entityType, entityId }: { entityType: MentionType; entityId: string }) {
  switch (entityType) {
    case "card":
      return <CardThumbnail cardId={entityId} width={24} height={18} />;
    case "relic":
      return <RelicIcon relicId={entityId} size={18} />;
    case "potion":
      return <PotionIcon potionId={entityId} size={18} />;
    case "monster":
      return <Skull size={14} aria-hidden />;
  }
}

/** Wraps a mention in the tooltip of its kind; an unknown kind gets none. */
export function MentionTooltip({ entityType, entityId, children }: { entityType: string; entityId: string; children: ReactNode }) {
  switch (entityType) {
    case "card":
      return <CardTooltip cardId={entityId}>{children}</CardTooltip>;
    case "relic":
      return <RelicTooltip relicId={entityId}>{children}</RelicTooltip>;
    case "potion":
      return <PotionTooltip potionId={entityId}>{children}</PotionTooltip>;
    case "monster":
      return <MonsterTooltip monsterId={entityId}>{children}</MonsterTooltip>;
    default:
      return <>{children}</>;
  }
}

export const CHIP_CLASS = "not-prose inline-flex items-center gap-1 rounded bg-gray-700/40 px-1 align-middle font-medium";

/** One mention in rendered notes: icon, current name and beta mark, with the entity's tooltip. */
export function EntityMentionChip({ entityType, entityId, className = "" }: { entityType: string; entityId: string; className?: string }) {
  const known = isMentionType(entityType);
  return (
    <MentionTooltip entityType={entityType} entityId={entityId}>
      <span
        className={`${CHIP_CLASS} ${rarityTextClass(mentionRarity(entityType, entityId))} ${className}`}
        data-testid="entity-mention"
        data-entity-type={entityType}
        data-entity-id={entityId}
      >
        {known && <MentionIcon entityType={entityType} entityId={entityId} />}
        {getDisplayName(entityId)}
        {known && <BetaBadge entityType={betaKindOf(entityType)} entityId={entityId} variant="inline" />}
      </span>
    </MentionTooltip>
  );
}
