import type { ReactNode } from "react";
import { BetaBadge, getDisplayName, getRelicDescription, getRelicRarity, rarityTextClass, relicImageUrl, RelicIcon, renderMarkup } from "../../gameData";
import { HoverTooltip } from "../../ui/HoverTooltip";
import { preloadImage } from "./preload";
import { capitalise } from "./text";

export interface RelicTooltipCardProps {
  relicId: string;
  buildId?: string | null;
  /** The character whose own picture of the relic to prefer. */
  character?: string | null;
  gameNames?: Readonly<Record<string, string>>;
}

const EMPTY = {};

export function RelicTooltipCard({ relicId, buildId, character, gameNames = EMPTY }: RelicTooltipCardProps) {
  const name = Object.hasOwn(gameNames, relicId) ? gameNames[relicId] : getDisplayName(relicId, buildId);
  const rarity = getRelicRarity(relicId, buildId);
  return (
    <div className="w-64 rounded-lg border border-gray-700 bg-gray-900 p-3 text-sm shadow-xl" data-testid="relic-tooltip">
      <div className="flex items-center gap-3">
        <RelicIcon relicId={relicId} character={character} size={40} />
        <div className="min-w-0">
          <div className="flex items-center gap-1.5 font-semibold text-gray-100">
            <span className="truncate">{name}</span>
            <BetaBadge entityType="relics" entityId={relicId} variant="inline" />
          </div>
          {rarity && <div className={`text-xs ${rarityTextClass(rarity)}`}>{capitalise(rarity)}</div>}
        </div>
      </div>
      <p className="mt-2 whitespace-pre-line text-gray-300">{renderMarkup(getRelicDescription(relicId))}</p>
    </div>
  );
}

export function RelicTooltip({ children, ...relic }: RelicTooltipCardProps & { children?: ReactNode }) {
  return (
    <HoverTooltip content={<RelicTooltipCard {...relic} />} onHoverStart={() => preloadImage(relicImageUrl(relic.relicId, relic.character))}>
      {children}
    </HoverTooltip>
  );
}
