/**
 * The texts each table shows, by key. The keys are those of the "tables" group
 * of the "ui" translations, so a lazy module binds them one to one; titles
 * with a threshold arrive already filled in.
 */

const CARD_TYPE_LABELS = ["type_attack", "type_skill", "type_power", "type_status", "type_curse", "type_quest", "type_unknown"] as const;
const RELIC_RARITY_LABELS = [
  "rarity_starter",
  "rarity_common",
  "rarity_uncommon",
  "rarity_rare",
  "rarity_ancient",
  "rarity_shop",
  "rarity_event",
  "rarity_unknown",
] as const;

export const CARD_PICK_LABEL_KEYS = [
  "card_pick_rates_title",
  "search",
  "type_all",
  ...CARD_TYPE_LABELS,
  "col_card",
  "col_type",
  "col_offered",
  "col_picked",
  "col_pick_rate",
  "community_stats",
  "deviation",
  "pick_deviation_info",
  "no_match",
] as const;

export const CARD_CORRELATION_LABEL_KEYS = [
  "card_correlation_title",
  "card_disclaimer",
  "search",
  "hide_starter",
  "col_card",
  "col_in_wins",
  "col_in_losses",
  "delta",
  "delta_info",
  "community_stats",
  "deviation",
  "pick_deviation_info",
  "no_data",
] as const;

export const RELIC_WINRATE_LABEL_KEYS = [
  "relic_winrate_title",
  "relic_disclaimer",
  "search",
  "shop_only",
  "col_relic",
  "col_rarity",
  "col_in_wins",
  "col_in_losses",
  "delta",
  "delta_info",
  "community",
  "deviation_short",
  "relic_deviation_info",
  "no_data",
  ...RELIC_RARITY_LABELS,
] as const;

export const POTION_LABEL_KEYS = [
  "potion_title",
  "col_potion",
  "col_obtained",
  "col_used",
  "col_use_rate",
  "community",
  "deviation_short",
  "potion_deviation_info",
  "col_wasted",
  "no_data",
] as const;

export const TIER_LIST_LABEL_KEYS = ["tier_list_title", "tier_info", "community", "you", "no_data", ...RELIC_RARITY_LABELS] as const;

type LabelsOf<K extends readonly string[]> = Readonly<Record<K[number], string>>;

export type CardPickRatesLabels = LabelsOf<typeof CARD_PICK_LABEL_KEYS>;
export type CardCorrelationLabels = LabelsOf<typeof CARD_CORRELATION_LABEL_KEYS>;
export type RelicWinrateLabels = LabelsOf<typeof RELIC_WINRATE_LABEL_KEYS>;
export type PotionStatsLabels = LabelsOf<typeof POTION_LABEL_KEYS>;
export type RelicTierListLabels = LabelsOf<typeof TIER_LIST_LABEL_KEYS>;

/** The label of a relic rarity; anything the catalogue does not name reads "Unknown". */
export function relicRarityLabel(rarity: string, labels: Readonly<Record<(typeof RELIC_RARITY_LABELS)[number], string>>): string {
  const key = `rarity_${rarity}` as (typeof RELIC_RARITY_LABELS)[number];
  return Object.hasOwn(labels, key) ? labels[key] : labels.rarity_unknown;
}

/**
 * Looks every key up in the "tables" group. `filled` supplies texts the caller
 * formats itself (titles with a count, labels from another namespace).
 */
export function bindLabels<K extends string>(
  keys: readonly K[],
  translate: (key: string) => string,
  filled: Partial<Record<K, string>> = {},
): Readonly<Record<K, string>> {
  const labels = {} as Record<K, string>;
  for (const key of keys) labels[key] = filled[key] ?? translate(`tables.${key}`);
  return labels;
}
