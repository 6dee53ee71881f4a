import { useMemo } from "react";
import { CartesianGrid, Legend, Line, LineChart, Tooltip, XAxis, YAxis } from "recharts";
import { FilledText, useNumberFormat, type NumberFormatter } from "../../../../i18n";
import { ChartCard } from "../../../../ui";
import type { HpByActRow } from "../../types";
import { AXIS_LINE, AXIS_TICK, HORIZONTAL_GRID } from "../shared/chartLook";
import { COMMUNITY_LINE, RESULT_COLORS } from "../shared/colors";
import { pointTooltip } from "../shared/pointTooltip";
import { ChartLegend, EmptyChartCard, TooltipBox, type LegendItem } from "./chartParts";
import type { CommunityHpByActRow, CommunityRows } from "./community";
import { hpByActPoints, type HpActPoint } from "./hpByAct";
import type { HpByActLabels } from "./labels";

export interface HpByActViewProps {
  data: readonly HpByActRow[];
  communityHpByAct?: CommunityRows<CommunityHpByActRow>;
  communityLabel?: string;
  labels: HpByActLabels;
  className?: string;
  loading?: boolean;
}

const HEIGHT = 300;

export function HpByActView({ data, communityHpByAct, communityLabel, labels, className, loading = false }: HpByActViewProps) {
  const fmt = useNumberFormat();
  const points = useMemo(() => hpByActPoints(data, communityHpByAct), [data, communityHpByAct]);
  const hasCommunity = points.some((p) => p.communityWin !== null || p.communityLoss !== null);
  const community = communityLabel ?? labels.community;

  if (loading) return <ChartCard title={labels.title} height={HEIGHT} loading className={className} />;
  if (points.length === 0) return <EmptyChartCard title={labels.title} text={labels.noData} height={HEIGHT} className={className} />;

  const chartPoints = points.map((p) => ({ ...p, label: labels.act(fmt.number(p.actIndex + 1)) }));
  const legend: LegendItem[] = [
    { label: labels.wins, color: RESULT_COLORS.win, kind: "line" },
    { label: labels.losses, color: RESULT_COLORS.loss, kind: "line" },
  ];
  if (hasCommunity) legend.push({ label: community, color: COMMUNITY_LINE.stroke, kind: "dashed" });
  const dashed = { strokeDasharray: COMMUNITY_LINE.strokeDasharray, strokeOpacity: 0.4, strokeWidth: 2, dot: false, activeDot: false, connectNulls: true } as const;

  return (
    <ChartCard title={labels.title} height={HEIGHT} className={className}>
      <LineChart data={chartPoints} margin={{ top: 8, right: 16, bottom: 0, left: -12 }}>
        <CartesianGrid {...HORIZONTAL_GRID} />
        <XAxis interval={0} dataKey="label" tick={AXIS_TICK} axisLine={AXIS_LINE} tickLine={false} padding={{ left: 16, right: 16 }} />
        <YAxis interval={0} tick={AXIS_TICK} axisLine={false} tickLine={false} domain={[0, "auto"]} tickFormatter={(v: number) => fmt.number(v)} />
        <Tooltip
          content={pointTooltip<HpActPoint & { label: string }>((p) => (
            <HpTooltip point={p} labels={labels} community={hasCommunity ? community : null} fmt={fmt} />
          ))}
        />
        <Legend content={() => <ChartLegend items={legend} />} />
        {hasCommunity && <Line dataKey="communityWin" stroke={RESULT_COLORS.win} {...dashed} isAnimationActive={false} />}
        {hasCommunity && <Line dataKey="communityLoss" stroke={RESULT_COLORS.loss} {...dashed} isAnimationActive={false} />}
        <Line dataKey="win" stroke={RESULT_COLORS.win} strokeWidth={2} dot={{ r: 4, fill: RESULT_COLORS.win }} connectNulls isAnimationActive={false} />
        <Line dataKey="loss" stroke={RESULT_COLORS.loss} strokeWidth={2} dot={{ r: 4, fill: RESULT_COLORS.loss }} connectNulls isAnimationActive={false} />
      </LineChart>
    </ChartCard>
  );
}

function HpTooltip({ point, labels, community, fmt }: { point: HpActPoint & { label: string }; labels: HpByActLabels; community: string | null; fmt: NumberFormatter }) {
  const lines = [
    { label: labels.wins, color: RESULT_COLORS.win, value: point.win, runs: point.winRuns, theirs: point.communityWin },
    { label: labels.losses, color: RESULT_COLORS.loss, value: point.loss, runs: point.lossRuns, theirs: point.communityLoss },
  ];
  return (
    <TooltipBox title={point.label}>
      {lines
        .filter((l) => l.value !== null)
        .map((l) => (
          <div key={l.label} className="whitespace-nowrap tabular-nums">
            <FilledText
              text={(label) => labels.withDetail(labels.labelValue(label, labels.hp(fmt.number(l.value, 1))), labels.runs(l.runs))}
              node={<span style={{ color: l.color }}>{l.label}</span>}
            />
            {community !== null && l.theirs !== null && (
              <span className="text-gray-400">
                {" — "}
                {labels.labelValue(community, labels.hp(fmt.number(l.theirs, 1)))}
              </span>
            )}
          </div>
        ))}
    </TooltipBox>
  );
}
