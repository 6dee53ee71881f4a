import type { TFunction } from "i18next";
import { countText, type NumberFormatter } from "../../../../i18n";
import { ELO_MIN_RUNS } from "./blessings";
import type { ColumnKey } from "./columns";
import type { AncientsLabels } from "./labels";

const GROUP = "stats_ancients";

const COLUMN_LABEL_KEYS: Readonly<Record<ColumnKey, string>> = {
  blessing: "col_blessing",
  offered: "col_offered",
  pickRate: "col_pick_rate",
  communityPickRate: "col_community_pick_rate",
  deltaPick: "col_delta_pick",
  elo: "col_elo",
  winRate: "col_win_rate",
  communityWinRate: "col_community_win_rate",
  deltaWin: "col_delta_win",
  war: "col_war",
  communityWar: "col_community_war",
  deltaWar: "col_delta_war",
  picked: "col_confidence",
};

const EXPLANATION_KEYS: Readonly<Partial<Record<ColumnKey, string>>> = {
  deltaPick: "explain_delta_pick",
  elo: "explain_elo",
  deltaWin: "explain_delta_win",
  war: "explain_war",
  communityWar: "explain_community_war",
  deltaWar: "explain_delta_war",
};

const CONFIDENCE_KEYS = ["confidence_none", "confidence_very_low", "confidence_weak", "confidence_fair", "confidence_strong", "confidence_excellent"];

/**
 * The ancients tab's texts in the interface language. Counted texts choose their
 * plural form from the raw count but show it formatted ("1.234" in German).
 */
export function translateAncientsLabels(t: TFunction, fmt: NumberFormatter): AncientsLabels {
  const text = (key: string, values?: Record<string, string>) => t(`${GROUP}.${key}`, values ? { replace: values } : undefined);
  const counted = (key: string, count: number, values: Record<string, string> = {}) => countText(t, fmt, `${GROUP}.${key}`, count, values);
  const min = fmt.number(ELO_MIN_RUNS);

  const map = (keys: Readonly<Partial<Record<ColumnKey, string>>>) =>
    Object.fromEntries(Object.entries(keys).map(([column, key]) => [column, text(key!, key === "explain_elo" ? { min } : undefined)]));

  return {
    empty: text("empty"),
    hint: text("hint"),
    columns: text("columns"),
    unknownAct: text("unknown_act"),
    pickCharacter: text("pick_character"),
    ancientRelic: text("ancient_relic"),
    columnLabels: map(COLUMN_LABEL_KEYS) as Record<ColumnKey, string>,
    menuLabels: { picked: text("col_sample") },
    explanations: map(EXPLANATION_KEYS),
    confidenceLevels: CONFIDENCE_KEYS.map((key) => text(key)),
    act: (act) => text("act", { act: fmt.number(act) }),
    offers: (count) => counted("offer_count", count),
    picks: (count) => counted("pick_count", count),
    eloWarning: (runs) => counted("elo_warning", runs, { min }),
  };
}
