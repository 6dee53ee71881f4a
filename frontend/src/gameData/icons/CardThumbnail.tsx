import { THUMBNAIL_FRAME_COLORS } from "../constants";
import { cardImageUrl } from "../images";
import { getCardRarity, getCardType } from "../lookups";
import { own } from "../own";
import { CardTypeIcon } from "./CardTypeIcon";
import { useImageFallback } from "./useImageFallback";

export interface CardThumbnailProps {
  cardId: string;
  buildId?: string | null;
  width?: number;
  height?: number;
  className?: string;
}

export function thumbnailFrameColor(rarity: string | null): string {
  return (rarity && own(THUMBNAIL_FRAME_COLORS, rarity)) || THUMBNAIL_FRAME_COLORS.common!;
}

/** A card's picture cropped into a small frame in its rarity colour; its type glyph when there is no picture. */
export function CardThumbnail({ cardId, buildId, width = 32, height = 24, className }: CardThumbnailProps) {
  const [src, fail] = useImageFallback(cardImageUrl(cardId));
  const frame = thumbnailFrameColor(getCardRarity(cardId));
  const box = ["relative inline-flex shrink-0 items-center justify-center overflow-hidden rounded-sm", src ? "" : "bg-gray-700", className]
    .filter(Boolean)
    .join(" ");
  return (
    <span className={box} style={{ width, height }} data-testid="card-thumbnail">
      {src ? (
        <img src={src} alt="" loading="lazy" onError={fail} className="h-full w-full object-cover" />
      ) : (
        <CardTypeIcon type={getCardType(cardId, buildId)} size={Math.round(Math.min(width, height) * 0.65)} />
      )}
      <span className="pointer-events-none absolute inset-0 rounded-sm" style={{ boxShadow: `inset 0 0 0 1.5px ${frame}` }} />
    </span>
  );
}
