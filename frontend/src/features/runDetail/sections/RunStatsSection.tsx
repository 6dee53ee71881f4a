import { Coins } from "lucide-react";
import { useMemo, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useCountText, useNumberFormat } from "../../../i18n/numberFormat";
import type { MapPoint } from "../types";
import { computeRunTotals, type RunTotals } from "./runTotals";
import { SectionPanel } from "./SectionPanel";

export function StatTile({ label, value, sub, valueClass = "text-gray-100", stat }: { label: string; value: ReactNode; sub?: string; valueClass?: string; stat?: string }) {
  return (
    <div className="rounded-lg bg-gray-900/50 p-3" data-stat={stat}>
      <div className="text-xs text-gray-500">{label}</div>
      <div className={`mt-1 text-xl font-semibold ${valueClass}`}>{value}</div>
      {sub && <div className="mt-0.5 text-xs text-gray-500">{sub}</div>}
    </div>
  );
}

export interface RunStatsLabels {
  title: string;
  totalDamage: string;
  totalHealed: string;
  gold: string;
  goldSub: string;
  combats: string;
  combatsSub: string;
  totalTurns: string;
  cardsAdded: string;
  cardsSub: string;
  potionsUsed: string;
  campfires: string;
  campfireSub: string;
}

export function RunStatsGrid({ totals, labels }: { totals: RunTotals; labels: RunStatsLabels }) {
  const { combats, gold } = totals;
  const fmt = useNumberFormat();
  const n = (value: number) => fmt.number(value);
  return (
    <SectionPanel title={labels.title}>
      <div className="grid grid-cols-2 gap-3 md:grid-cols-3 lg:grid-cols-4" data-testid="run-stats">
        <StatTile label={labels.totalDamage} value={n(totals.damage)} valueClass="text-red-400" />
        <StatTile label={labels.totalHealed} value={n(totals.healed)} valueClass="text-emerald-400" />
        <StatTile
          label={labels.gold}
          valueClass="text-amber-400"
          value={
            <span className="inline-flex items-center gap-1">
              <Coins size={16} aria-hidden />
              {n(gold.final)} / {n(gold.total)}
            </span>
          }
          sub={labels.goldSub}
        />
        <StatTile stat="combats" label={labels.combats} value={n(combats.normal + combats.elite + combats.boss)} sub={labels.combatsSub} />
        <StatTile label={labels.totalTurns} value={n(totals.turns)} />
        <StatTile stat="cards" label={labels.cardsAdded} value={n(totals.cardsAdded)} sub={labels.cardsSub} />
        <StatTile label={labels.potionsUsed} value={n(totals.potionsUsed)} valueClass="text-teal-400" />
        <StatTile stat="campfires" label={labels.campfires} value={n(totals.campfires)} sub={labels.campfireSub} />
      </div>
    </SectionPanel>
  );
}

/** A tile's breakdown: each part a counted text of its own, so every number agrees with its word. */
const subLine = (...parts: string[]) => parts.join(" · ");

/** The run's totals; nothing for a run without a map point history. */
export function RunStatsSection({ history }: { history: readonly (readonly MapPoint[])[] | null | undefined }) {
  const { t } = useTranslation();
  const fmt = useNumberFormat();
  const countText = useCountText();
  const totals = useMemo(() => (history ? computeRunTotals(history) : null), [history]);
  if (!history || !totals) return null;
  const labels: RunStatsLabels = {
    title: t("run_stats.title"),
    totalDamage: t("run_stats.total_damage"),
    totalHealed: t("run_stats.total_healed"),
    gold: t("run_stats.gold"),
    goldSub: t("run_stats.gold_sub", { spent: fmt.number(totals.gold.spent), lost: fmt.number(totals.gold.lost + totals.gold.stolen) }),
    combats: t("run_stats.combats"),
    combatsSub: subLine(countText("run_stats.combats_normal", totals.combats.normal), countText("run_stats.combats_elite", totals.combats.elite), countText("run_stats.combats_boss", totals.combats.boss)),
    totalTurns: t("run_stats.total_turns"),
    cardsAdded: t("run_stats.cards_added"),
    cardsSub: countText("run_stats.cards_sub", totals.cardsUpgraded),
    potionsUsed: t("run_stats.potions_used"),
    campfires: t("run_stats.campfires"),
    campfireSub: subLine(countText("run_stats.campfire_rest", totals.rests), countText("run_stats.campfire_smith", totals.smiths)),
  };
  return <RunStatsGrid totals={totals} labels={labels} />;
}
