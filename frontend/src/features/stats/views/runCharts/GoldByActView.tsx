import { useMemo, useState } from "react";
import { Bar, BarChart, CartesianGrid, Legend, ReferenceLine, Tooltip, XAxis, YAxis } from "recharts";
import { useNumberFormat } from "../../../../i18n";
import { ChartCard } from "../../../../ui";
import type { GoldByActRow } from "../../types";
import { AXIS_LINE, AXIS_TICK, BAR_CURSOR, HORIZONTAL_GRID } from "../shared/chartLook";
import { COMMUNITY_BAR } from "../shared/colors";
import { ChartLegend, ChoiceButtons, EmptyChartCard, TooltipBox, TooltipLine, type LegendItem } from "./chartParts";
import type { CommunityGoldRow, CommunityRows } from "./community";
import { GOLD_SERIES, goldByAct, type GoldAct, type GoldResult, type GoldSeries } from "./goldByAct";
import type { GoldByActLabels } from "./labels";

export interface GoldByActViewProps {
  data: readonly GoldByActRow[];
  communityGold?: CommunityRows<CommunityGoldRow>;
  labels: GoldByActLabels;
  className?: string;
  loading?: boolean;
}

const HEIGHT = 300;
export const GOLD_COLORS: Record<GoldSeries, string> = { gained: "#34d399", stolen: "#fbbf24", spent: "#f87171", lost: "#9ca3af" };
/** Flows smaller than this are rounding noise and stay out of the tooltip. */
const SHOWN_ABOVE = 0.1;

export function GoldByActView({ data, communityGold, labels, className, loading = false }: GoldByActViewProps) {
  const fmt = useNumberFormat();
  const [result, setResult] = useState<GoldResult>("all");
  const acts = useMemo(() => goldByAct(data, communityGold, result), [data, communityGold, result]);
  const hasCommunity = acts.some((a) => a.community !== null);

  if (loading) return <ChartCard title={labels.title} height={HEIGHT} loading className={className} />;
  const actions = (
    <ChoiceButtons<GoldResult>
      choices={[
        { value: "all", label: labels.all },
        { value: "win", label: labels.wins },
        { value: "loss", label: labels.losses },
      ]}
      value={result}
      onChange={setResult}
    />
  );
  if (acts.length === 0) return <EmptyChartCard title={labels.title} actions={actions} text={labels.noData} height={HEIGHT} className={className} />;

  const points = acts.map((a) => ({
    act: a,
    label: labels.act(fmt.number(a.actIndex + 1)),
    ...a.flows,
    c_gained: a.community?.gained ?? 0,
    c_stolen: a.community?.stolen ?? 0,
    c_spent: a.community?.spent ?? 0,
    c_lost: a.community?.lost ?? 0,
  }));
  const legend: LegendItem[] = GOLD_SERIES.map((s) => ({ label: labels[s], color: GOLD_COLORS[s] }));
  if (hasCommunity) legend.push({ label: labels.community, color: "#9ca3af", kind: "faint" });

  return (
    <ChartCard title={labels.title} actions={actions} height={HEIGHT} className={className}>
      <BarChart data={points} stackOffset="sign" margin={{ top: 8, right: 8, bottom: 0, left: -8 }} barGap={2}>
        <CartesianGrid {...HORIZONTAL_GRID} />
        <XAxis interval={0} dataKey="label" tick={AXIS_TICK} axisLine={AXIS_LINE} tickLine={false} />
        <YAxis interval={0} tick={AXIS_TICK} axisLine={false} tickLine={false} tickFormatter={(v: number) => fmt.number(v)} />
        <ReferenceLine y={0} stroke="#6b7280" />
        <Tooltip
          cursor={BAR_CURSOR}
          content={({ active, payload, label }) => {
            const act = active ? (payload?.[0]?.payload as { act: GoldAct } | undefined)?.act : undefined;
            if (!act) return null;
            return (
              <TooltipBox title={String(label ?? "")}>
                {GOLD_SERIES.filter((s) => Math.abs(act.flows[s]) > SHOWN_ABOVE).map((s) => (
                  <TooltipLine key={s} label={labels[s]} color={GOLD_COLORS[s]}>
                    {labels.gold(fmt.number(Math.abs(act.flows[s])))}
                    {act.community && (
                      <span className="ml-1.5 text-gray-400">({fmt.signedNumber(Math.abs(act.flows[s]) - Math.abs(act.community[s]))})</span>
                    )}
                  </TooltipLine>
                ))}
              </TooltipBox>
            );
          }}
        />
        <Legend content={() => <ChartLegend items={legend} />} />
        {GOLD_SERIES.map((s) => (
          <Bar key={s} dataKey={s} stackId="you" fill={GOLD_COLORS[s]} isAnimationActive={false} />
        ))}
        {hasCommunity &&
          GOLD_SERIES.map((s) => (
            <Bar key={`c_${s}`} dataKey={`c_${s}`} stackId="community" fill={GOLD_COLORS[s]} stroke={GOLD_COLORS[s]} {...COMMUNITY_BAR} isAnimationActive={false} />
          ))}
      </BarChart>
    </ChartCard>
  );
}
