import type { ReactNode } from "react";
import { cardImageUrl, enchantmentImageUrl, getCardTypeVariants } from "../../gameData";
import { HoverTooltip } from "../../ui/HoverTooltip";
import { CardPreview, type CardPreviewProps } from "./CardPreview";
import { preloadImage } from "./preload";

export type CardTooltipProps = Omit<CardPreviewProps, "size"> & { children?: ReactNode };

/** Shows the card picture on hover; its pictures are fetched as soon as the pointer arrives. */
export function CardTooltip({ children, ...card }: CardTooltipProps) {
  const preload = () => {
    preloadImage(cardImageUrl(card.cardId, getCardTypeVariants(card.cardId, card.buildId)?.[0] ?? null));
    if (card.enchantment) preloadImage(enchantmentImageUrl(card.enchantment.id));
  };
  return (
    <HoverTooltip content={<CardPreview {...card} />} onHoverStart={preload}>
      {children}
    </HoverTooltip>
  );
}
