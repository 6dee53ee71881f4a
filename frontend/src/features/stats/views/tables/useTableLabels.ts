import type { TFunction } from "i18next";
import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { useNumberFormat, type NumberFormatter } from "../../../../i18n";
import { MIN_CARD_OFFERS } from "./cardRows";
import {
  bindLabels,
  CARD_CORRELATION_LABEL_KEYS,
  CARD_PICK_LABEL_KEYS,
  POTION_LABEL_KEYS,
  RELIC_WINRATE_LABEL_KEYS,
  TIER_LIST_LABEL_KEYS,
  type CardCorrelationLabels,
  type CardPickRatesLabels,
  type PotionStatsLabels,
  type RelicTierListLabels,
  type RelicWinrateLabels,
} from "./labels";
import { MIN_RELIC_RUNS } from "./relicRows";

/** The tables' texts in the interface language, from the "tables" group of "ui". */
function useTablesT() {
  return useTranslation("ui").t;
}

/** A title naming its threshold, in the plural form the number needs, the number in the interface language. */
function thresholdTitle(t: TFunction<"ui">, fmt: NumberFormatter, key: string, min: number): string {
  return t(`tables.${key}`, { count: min, min: fmt.number(min) });
}

export function useCardPickRatesLabels(): CardPickRatesLabels {
  const t = useTablesT();
  const fmt = useNumberFormat();
  const game = useTranslation("game").t;
  return useMemo(
    () =>
      bindLabels(CARD_PICK_LABEL_KEYS, t, {
        card_pick_rates_title: thresholdTitle(t, fmt, "card_pick_rates_title", MIN_CARD_OFFERS),
        // The game's own word for a card whose type this build cannot tell.
        type_unknown: game("card_type.unknown"),
      }),
    [t, fmt, game],
  );
}

export function useCardCorrelationLabels(): CardCorrelationLabels {
  const t = useTablesT();
  return useMemo(() => bindLabels(CARD_CORRELATION_LABEL_KEYS, t), [t]);
}

export function useRelicWinrateLabels(): RelicWinrateLabels {
  const t = useTablesT();
  const fmt = useNumberFormat();
  return useMemo(
    () => bindLabels(RELIC_WINRATE_LABEL_KEYS, t, { relic_winrate_title: thresholdTitle(t, fmt, "relic_winrate_title", MIN_RELIC_RUNS) }),
    [t, fmt],
  );
}

export function usePotionStatsLabels(): PotionStatsLabels {
  const t = useTablesT();
  return useMemo(() => bindLabels(POTION_LABEL_KEYS, t), [t]);
}

export function useRelicTierListLabels(): RelicTierListLabels {
  const t = useTablesT();
  return useMemo(() => bindLabels(TIER_LIST_LABEL_KEYS, t), [t]);
}
