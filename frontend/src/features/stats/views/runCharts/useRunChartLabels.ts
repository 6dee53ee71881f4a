import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { countText, useNumberFormat } from "../../../../i18n";
import type {
  CausesOfDeathLabels,
  DamageTakenLabels,
  DeathHpLabels,
  DeathsByActLabels,
  DeckSizeLabels,
  GoldByActLabels,
  HpByActLabels,
  RunDurationLabels,
  TypeLabels,
} from "./labels";

const TYPES = ["boss", "elite", "combat", "event", "shop", "rest", "treasure", "ancient", "normal"] as const;

/** The translation helpers every run chart's labels are made with. */
function useText() {
  const { t } = useTranslation("ui");
  const fmt = useNumberFormat();
  return useMemo(() => {
    const text = (key: string, values?: Record<string, string>): string => t(`stats_run.${key}`, values ? { replace: values } : {});
    // The count picks the plural form; the text shows it as the number formatter writes it.
    const counted = (key: string, count: number, values: Record<string, string> = {}): string => countText(t, fmt, `stats_run.${key}`, count, values);
    const types: TypeLabels = Object.fromEntries(TYPES.map((type) => [type, text(`type_${type}`)]));
    const common = {
      community: text("community"),
      noData: text("no_data"),
      labelValue: (label: string, value: string) => text("label_value", { label, value }),
      withDetail: (main: string, detail: string) => text("with_detail", { text: main, detail }),
    };
    return { text, counted, types, common };
  }, [t, fmt]);
}

export function useCausesOfDeathLabels(): CausesOfDeathLabels {
  const { text, counted, types, common } = useText();
  return useMemo(
    () => ({
      ...common,
      title: text("causes_of_death"),
      others: text("others"),
      hideOthers: text("hide_others"),
      all: text("all"),
      unknown: text("unknown"),
      search: text("search"),
      types,
      act: (n) => text("act_n", { n }),
      deaths: (count, percent) => counted("deaths_percent", count, { percent }),
    }),
    [text, counted, types, common],
  );
}

export function useDamageTakenLabels(): DamageTakenLabels {
  const { text, counted, types, common } = useText();
  const { t } = useTranslation("ui");
  return useMemo(
    () => ({
      monster: {
        hp: t("monster.hp"),
        attacks: t("monster.attacks"),
        moves: t("monster.moves"),
        boss: t("monster.type_boss"),
        elite: t("monster.type_elite"),
        normal: t("monster.type_normal"),
      },
      ...common,
      title: text("damage_taken"),
      you: text("you"),
      difference: text("difference"),
      unknown: text("unknown"),
      info: text("info"),
      disclaimers: [text("damage_disclaimer_1"), text("damage_disclaimer_2"), text("damage_disclaimer_3"), text("damage_disclaimer_4")],
      types,
      avgDamage: (value) => counted("avg_damage", value),
      encounters: (count) => counted("encounter_count", count),
    }),
    [t, text, counted, types, common],
  );
}

export function useDeathsByActLabels(): DeathsByActLabels {
  const { text, types, common } = useText();
  return useMemo(
    () => ({ ...common, title: text("deaths_by_act"), total: text("total"), info: text("info"), disclaimer: text("deaths_by_act_disclaimer"), types }),
    [text, types, common],
  );
}

export function useDeathHpLabels(): DeathHpLabels {
  const { text, common } = useText();
  return useMemo(
    () => ({
      ...common,
      title: text("death_hp"),
      total: text("total"),
      losses: text("losses"),
      abandons: text("abandons"),
      average: text("average"),
      maxHp: (label) => text("max_hp", { label }),
      hp: (value) => text("hp_value", { value }),
    }),
    [text, common],
  );
}

export function useHpByActLabels(): HpByActLabels {
  const { text, counted, common } = useText();
  return useMemo(
    () => ({
      ...common,
      title: text("hp_by_act"),
      wins: text("wins"),
      losses: text("losses"),
      act: (n) => text("act_n", { n }),
      hp: (value) => text("hp_value", { value }),
      runs: (count) => counted("run_count", count),
    }),
    [text, counted, common],
  );
}

export function useGoldByActLabels(): GoldByActLabels {
  const { text, common } = useText();
  return useMemo(
    () => ({
      ...common,
      title: text("gold_by_act"),
      all: text("all"),
      wins: text("wins"),
      losses: text("losses"),
      gained: text("gained"),
      stolen: text("stolen"),
      spent: text("spent"),
      lost: text("lost"),
      act: (n) => text("act_n", { n }),
      gold: (value) => text("gold_value", { value }),
    }),
    [text, common],
  );
}

export function useRunDurationLabels(): RunDurationLabels {
  const { text, common } = useText();
  return useMemo(
    () => ({
      ...common,
      title: text("run_duration"),
      total: text("total"),
      wins: text("wins"),
      losses: text("losses"),
      abandons: text("abandons"),
      average: text("average"),
      minutes: (value) => text("minutes_value", { value }),
      averages: (win, loss) => text("duration_averages", { win, loss }),
    }),
    [text, common],
  );
}

export function useDeckSizeLabels(): DeckSizeLabels {
  const { text, counted, common } = useText();
  return useMemo(
    () => ({
      ...common,
      title: text("deck_sizes"),
      wins: text("wins"),
      losses: text("losses"),
      total: text("total"),
      average: text("average"),
      cards: (count) => counted("card_count", count),
      averages: (win, loss) => text("deck_averages", { win, loss }),
    }),
    [text, counted, common],
  );
}
