import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import {
  cardImageUrl,
  enchantmentImageUrl,
  getCardType,
  getCardTypeVariants,
  potionImageUrl,
  relicImageUrl,
  useCardDescriptions,
  useGameNames,
} from "../../../gameData";
import { HoverTooltip } from "../../../ui";
import { CardPreview, PotionTooltipCard, preloadImage, RelicTooltipCard, type CardSize, type Enchantment } from "../../cardText";

interface CardProps {
  cardId: string;
  buildId?: string | null;
  currentUpgradeLevel?: number | null;
  enchantment?: Enchantment | null;
}

/** The card as the game draws it, in the player's language, with the type's localized label. */
export function CardTypePreview({ cardId, buildId, currentUpgradeLevel = 0, enchantment = null, size = "normal" }: CardProps & { size?: CardSize }) {
  const { t } = useTranslation("game");
  const gameNames = useGameNames();
  const cardDescriptions = useCardDescriptions();
  // A card the catalogue cannot type is labelled unknown; guessing "Attack" would state something false.
  const type = getCardType(cardId, buildId) ?? "unknown";
  return (
    <CardPreview
      cardId={cardId}
      buildId={buildId}
      currentUpgradeLevel={currentUpgradeLevel ?? 0}
      enchantment={enchantment}
      size={size}
      gameNames={gameNames}
      cardDescriptions={cardDescriptions}
      typeLabel={t(`card_type.${type}`)}
    />
  );
}

export function CardHoverTooltip({ children, ...card }: CardProps & { children?: ReactNode }) {
  const preload = () => {
    preloadImage(cardImageUrl(card.cardId, getCardTypeVariants(card.cardId, card.buildId)?.[0] ?? null));
    if (card.enchantment) preloadImage(enchantmentImageUrl(card.enchantment.id));
  };
  return (
    <HoverTooltip content={<CardTypePreview {...card} />} onHoverStart={preload}>
      {children}
    </HoverTooltip>
  );
}

interface ItemProps {
  buildId?: string | null;
  character?: string | null;
  children?: ReactNode;
}

export function RelicHoverTooltip({ relicId, buildId, character, children }: ItemProps & { relicId: string }) {
  const gameNames = useGameNames();
  return (
    <HoverTooltip
      content={<RelicTooltipCard relicId={relicId} buildId={buildId} character={character} gameNames={gameNames} />}
      onHoverStart={() => preloadImage(relicImageUrl(relicId, character))}
    >
      {children}
    </HoverTooltip>
  );
}

export function PotionHoverTooltip({ potionId, buildId, character, children }: ItemProps & { potionId: string }) {
  const gameNames = useGameNames();
  return (
    <HoverTooltip
      content={<PotionTooltipCard potionId={potionId} buildId={buildId} character={character} gameNames={gameNames} />}
      onHoverStart={() => preloadImage(potionImageUrl(potionId))}
    >
      {children}
    </HoverTooltip>
  );
}
