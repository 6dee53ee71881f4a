import { HelpCircle } from "lucide-react";
import { useState, type ReactNode } from "react";
import { badgeImageUrl, renderMarkup } from "../../../gameData";
import { HoverTooltip } from "../../../ui";
import { preloadImage } from "../../cardText";
import { badgeRarityClass, describeBadge, rarityLabel } from "./badgeCatalogue";

/** A badge's picture; a grey question mark when there is none or it fails to load. */
export function BadgeIcon({ badgeId, size = 48, className = "" }: { badgeId: string; size?: number; className?: string }) {
  const url = badgeImageUrl(badgeId);
  const [failed, setFailed] = useState<string | null>(null);
  if (!url || failed === url) {
    return <HelpCircle size={size} className={`text-gray-500 ${className}`} aria-hidden data-testid="badge-fallback" />;
  }
  return <img src={url} alt="" loading="lazy" width={size} height={size} className={className} onError={() => setFailed(url)} />;
}

export function BadgeTooltip({ badgeId, rarity, children }: { badgeId: string; rarity?: string | null; children?: ReactNode }) {
  const { title, description } = describeBadge(badgeId, rarity);
  const content = (
    <div className="flex w-64 gap-3 rounded-lg border border-gray-700 bg-gray-900 p-3 text-sm">
      <BadgeIcon badgeId={badgeId} size={48} className="shrink-0" />
      <div>
        <div className="font-semibold text-gray-100">{title}</div>
        {rarity && <div className={`text-xs ${badgeRarityClass(rarity)}`}>{rarityLabel(rarity)}</div>}
        {description && <div className="mt-1 text-xs text-gray-300">{renderMarkup(description)}</div>}
      </div>
    </div>
  );
  return (
    <HoverTooltip content={content} onHoverStart={() => preloadImage(badgeImageUrl(badgeId))}>
      {children}
    </HoverTooltip>
  );
}
