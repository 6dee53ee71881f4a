import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { useCountText, useNumberFormat } from "../../../i18n";
import { CARD_TYPE_TEXT_CLASS, CardThumbnail, CardTypeIcon, getCardColor, getCardType } from "../../../gameData";
import { CHARACTER_COLORS, DEFAULT_CHARACTER_COLOR, EnchantmentIcon } from "../../../ui";
import { CardHoverTooltip } from "../tooltips/hoverTooltips";
import type { CardRef, Player } from "../types";
import { groupDeck } from "./itemRows";
import { SectionPanel } from "./SectionPanel";
import { useEntityName, useFloorLabel } from "./useSectionNames";

const TYPE_LABEL_KEYS: Readonly<Record<string, string>> = {
  attack: "deck.attacks",
  skill: "deck.skills",
  power: "deck.powers",
  status: "deck.status",
  curse: "deck.curses",
  quest: "deck.quests",
  unknown: "deck.other",
};

/** The colour of a card's pool: its character's, else a neutral grey. */
export function cardPoolColor(cardId: string, buildId: string | null | undefined): string {
  const pool = getCardColor(cardId, buildId);
  const key = pool ? `CHARACTER.${pool.toUpperCase()}` : "";
  return (key && Object.hasOwn(CHARACTER_COLORS, key) && CHARACTER_COLORS[key]) || DEFAULT_CHARACTER_COLOR;
}

function DeckCardRow({ card, buildId, name, floor }: { card: CardRef; buildId: string; name: (id: string) => string; floor: (floor: number) => string }) {
  return (
    <CardHoverTooltip cardId={card.id} buildId={buildId} currentUpgradeLevel={card.current_upgrade_level} enchantment={card.enchantment}>
      <div className="flex items-center gap-2 py-0.5 text-sm" data-testid="deck-card">
        <CardThumbnail cardId={card.id} buildId={buildId} />
        <span style={{ color: cardPoolColor(card.id, buildId) }}>{name(card.id)}</span>
        {(card.current_upgrade_level ?? 0) > 0 && <span className="text-emerald-400">+</span>}
        {card.enchantment && (
          <span className="inline-flex items-center gap-0.5 rounded bg-purple-500/15 px-1 text-xs text-purple-300">
            <EnchantmentIcon enchantmentId={card.enchantment.id} size={14} />
            {name(card.enchantment.id)}
          </span>
        )}
        {card.floor_added_to_deck != null && <span className="ml-auto text-xs text-gray-500">{floor(card.floor_added_to_deck)}</span>}
      </div>
    </CardHoverTooltip>
  );
}

export function DeckSection({ players, buildId }: { players: readonly Player[]; buildId: string }) {
  const { t } = useTranslation();
  const countText = useCountText();
  const fmt = useNumberFormat();
  const name = useEntityName(buildId);
  const floor = useFloorLabel();
  const deck = players[0]?.deck;
  const groups = useMemo(() => groupDeck(deck ?? [], (id) => getCardType(id, buildId)), [deck, buildId]);
  if (!deck) return null;
  return (
    <SectionPanel title={t("deck.title")} count={countText("deck.card_count", deck.length)}>
      <div className="grid grid-cols-1 gap-4 md:grid-cols-2 xl:grid-cols-3">
        {groups.map((g) => (
          <div key={g.type} data-deck-group={g.type}>
            <div className={`mb-1 flex items-center gap-1 text-xs font-semibold ${CARD_TYPE_TEXT_CLASS[g.type] ?? "text-gray-400"}`}>
              {g.type !== "unknown" && <CardTypeIcon type={g.type} size={16} />}
              {t("stats_run.with_detail", { text: t(TYPE_LABEL_KEYS[g.type]!), detail: fmt.number(g.cards.length) })}
            </div>
            {g.cards.map((c, i) => (
              <DeckCardRow key={`${c.id}-${i}`} card={c} buildId={buildId} name={name} floor={floor} />
            ))}
          </div>
        ))}
      </div>
    </SectionPanel>
  );
}
