import { useId } from "react";
import { useTranslation } from "react-i18next";
import { EnchantmentIcon } from "../../ui/EnchantmentIcon";
import type { CardDescription } from "../../gameData";
import { buildCardData, type Enchantment } from "./cardData";
import { CardArt } from "./CardArt";
import { CardDescriptionText } from "./CardDescriptionText";
import { bannerColorsFor, CARD_SIZES, CARD_TEXT_COLORS, cardTypeColor, frameStyleFor, type CardSize } from "./constants";

export interface CardPreviewProps {
  cardId: string;
  buildId?: string | null;
  currentUpgradeLevel?: number;
  enchantment?: Enchantment | null;
  size?: CardSize;
  gameNames?: Readonly<Record<string, string>>;
  cardDescriptions?: Readonly<Record<string, CardDescription>>;
  /** Shown as the type line in place of the card type's own label. */
  typeLabel?: string;
}

const EMPTY = {};
const BANNER = "M18,42 H232 L224,56 L232,70 H18 L26,56 Z";

/** A card drawn as the game shows it: frame, name, cost, art, type and the text at its upgrade level. */
export function CardPreview({
  cardId,
  buildId,
  currentUpgradeLevel = 0,
  enchantment = null,
  size = "normal",
  gameNames = EMPTY,
  cardDescriptions = EMPTY,
  typeLabel,
}: CardPreviewProps) {
  const { t } = useTranslation("game");
  const id = `card${useId().replace(/[^a-zA-Z0-9_-]/g, "")}`;
  const card = buildCardData({ cardId, buildId, currentUpgradeLevel, enchantment, gameNames, cardDescriptions });
  const typeColor = cardTypeColor(card.type);
  const frame = frameStyleFor(card.rarity);
  const banner = bannerColorsFor(card.rarity);
  const upgraded = card.upgradeLevel > 0;
  const typeLine = typeLabel ?? (card.type ? t(`card_type.${card.type}`, { defaultValue: card.type }) : "");
  const { width, height } = CARD_SIZES[size];
  const glow = `${id}-glow`;

  return (
    <svg width={width} height={height} viewBox="0 0 250 350" role="img" aria-label={card.name} data-card-id={cardId} data-size={size}>
      <defs>
        <filter id={glow} x="-20%" y="-20%" width="140%" height="140%">
          <feDropShadow dx={0} dy={3} stdDeviation={3} floodColor="#000" floodOpacity={0.6} />
          <feDropShadow dx={0} dy={0} stdDeviation={frame.glowBlur} floodColor={typeColor} floodOpacity={frame.glowOpacity} />
        </filter>
      </defs>
      <rect x={5} y={5} width={240} height={340} rx={12} fill="#0d0d10" stroke={card.heroColor} strokeWidth={frame.frameWidth} filter={`url(#${glow})`} />
      <rect x={5} y={5} width={240} height={340} rx={12} fill={typeColor} fillOpacity={0.07} />
      <rect x={7} y={7} width={236} height={336} rx={10.5} fill="none" stroke="#fff" strokeOpacity={frame.highlightOpacity} strokeWidth={1} />
      <rect x={12} y={12} width={226} height={326} rx={8} fill="none" stroke={card.heroColor} strokeOpacity={0.25} strokeWidth={0.5} />

      <CardArt id={id} cardId={cardId} typeVariant={card.typeVariant} type={card.type} typeColor={typeColor} fullArt={card.fullArt} />

      <path d={BANNER} fill={banner.fill} stroke={banner.stroke} strokeWidth={1.5} />
      <text x={125} y={61} textAnchor="middle" fontSize={14} fontWeight="bold" fill={upgraded ? CARD_TEXT_COLORS.upgradedName : "#f3f4f6"} data-testid="card-name">
        {upgraded ? `${card.name}+` : card.name}
      </text>

      {card.cost !== null && card.cost !== -1 && (
        <g data-testid="card-cost">
          <circle cx={24} cy={24} r={17} fill={card.heroColor} stroke="#0d0d10" strokeWidth={2} />
          <text x={24} y={30} textAnchor="middle" fontSize={17} fontWeight="bold" fill="#fff" stroke="#000" strokeWidth={0.6}>
            {card.cost}
          </text>
        </g>
      )}
      {card.starCost !== null && (
        <g data-testid="card-star-cost">
          <polygon points="24,45 35,57 24,69 13,57" fill="#2563eb" stroke="#60a5fa" strokeWidth={1.5} />
          <text x={24} y={61} textAnchor="middle" fontSize={12} fontWeight="bold" fill="#fff">
            {card.starCost}
          </text>
        </g>
      )}

      <text x={125} y={228} textAnchor="middle" fontSize={11} fontStyle="italic" fill={CARD_TEXT_COLORS.typeLine} data-testid="card-type-line">
        {typeLine}
      </text>

      {size === "normal" && (
        <>
          {card.fullArt && <rect x={20} y={232} width={210} height={101} rx={6} fill="#000" fillOpacity={0.55} />}
          <foreignObject x={25} y={235} width={200} height={95}>
            <div style={{ display: "flex", height: "100%", alignItems: "center", justifyContent: "center" }}>
              <CardDescriptionText
                description={card.description}
                changedRanges={card.changedRanges}
                goldKeywords={card.goldKeywords}
                iconColor={card.heroColor}
              />
            </div>
          </foreignObject>
        </>
      )}

      {enchantment && (
        <foreignObject x={120} y={8} width={122} height={22}>
          <div style={{ display: "flex", justifyContent: "flex-end" }}>
            <span
              className="inline-flex max-w-full items-center gap-1 truncate rounded-full border border-purple-400/60 bg-purple-900/80 px-1.5 text-[10px] leading-4 text-purple-100"
              data-testid="card-enchantment"
            >
              <EnchantmentIcon enchantmentId={enchantment.id} size={14} />
              <span className="truncate">{card.enchantmentName}</span>
            </span>
          </div>
        </foreignObject>
      )}
    </svg>
  );
}
