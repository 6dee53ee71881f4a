import { Fragment, type ReactNode } from "react";
import { BetaBadge, getDisplayName, getPotionDescription, getPotionPool, getPotionRarity, potionImageUrl, PotionIcon, rarityTextClass, renderCostIcons } from "../../gameData";
import { HoverTooltip } from "../../ui/HoverTooltip";
import { preloadImage } from "./preload";
import { capitalise, characterSlug } from "./text";

export interface PotionTooltipCardProps {
  potionId: string;
  buildId?: string | null;
  /** The character whose colour the cost icons take. */
  character?: string | null;
  gameNames?: Readonly<Record<string, string>>;
}

export const CHARACTER_POOL_COLORS: Readonly<Record<string, string>> = Object.freeze({
  ironclad: "#e53e3e",
  silent: "#38a169",
  defect: "#3182ce",
  regent: "#d69e2e",
  necrobinder: "#805ad5",
});

const POOL_NAMES: Readonly<Record<string, string>> = { ironclad: "Ironclad", silent: "Silent", defect: "Defect", regent: "Regent", necrobinder: "Necrobinder" };
const POOL_TEXT_CLASSES: Readonly<Record<string, string>> = {
  ironclad: "text-red-400",
  silent: "text-green-400",
  defect: "text-blue-400",
  regent: "text-yellow-400",
  necrobinder: "text-purple-400",
};

const EMPTY = {};
const ICON_TOKEN = /\[(energy|star):(\d+)\]/g;
const own = (table: Readonly<Record<string, string>>, key: string) => (Object.hasOwn(table, key) ? table[key] : undefined);

/** A potion's text with only its cost icons drawn; any other markup stays as written. */
function iconText(text: string, color: string | undefined): ReactNode[] {
  const out: ReactNode[] = [];
  let last = 0;
  for (const m of text.matchAll(ICON_TOKEN)) {
    out.push(text.slice(last, m.index));
    out.push(<Fragment key={m.index}>{renderCostIcons(m[1] as "energy" | "star", Number(m[2]), color)}</Fragment>);
    last = m.index + m[0].length;
  }
  out.push(text.slice(last));
  return out;
}

export function PotionTooltipCard({ potionId, buildId, character, gameNames = EMPTY }: PotionTooltipCardProps) {
  const name = own(gameNames, potionId) ?? getDisplayName(potionId, buildId);
  const rarity = getPotionRarity(potionId);
  const pool = getPotionPool(potionId) ?? "";
  const poolClass = own(POOL_TEXT_CLASSES, pool);
  const iconColor = own(CHARACTER_POOL_COLORS, characterSlug(character)) ?? own(CHARACTER_POOL_COLORS, pool);
  return (
    <div className="w-64 rounded-lg border border-gray-700 bg-gray-900 p-3 text-sm shadow-xl" data-testid="potion-tooltip">
      <div className="flex items-center gap-3">
        <PotionIcon potionId={potionId} size={40} />
        <div className="min-w-0">
          <div className="flex items-center gap-1.5 font-semibold text-gray-100">
            <span className="truncate">{name}</span>
            <BetaBadge entityType="potions" entityId={potionId} variant="inline" />
          </div>
          <div className="flex gap-2 text-xs">
            {rarity && <span className={rarityTextClass(rarity)}>{capitalise(rarity)}</span>}
            {poolClass && <span className={poolClass}>{own(gameNames, `CHARACTER.${pool.toUpperCase()}`) ?? POOL_NAMES[pool]}</span>}
          </div>
        </div>
      </div>
      <p className="mt-2 whitespace-pre-line text-gray-300">{iconText(getPotionDescription(potionId) ?? "", iconColor)}</p>
    </div>
  );
}

export function PotionTooltip({ children, ...potion }: PotionTooltipCardProps & { children?: ReactNode }) {
  return (
    <HoverTooltip content={<PotionTooltipCard {...potion} />} onHoverStart={() => preloadImage(potionImageUrl(potion.potionId))}>
      {children}
    </HoverTooltip>
  );
}
