import { useMemo, useState } from "react";
import { Bar, CartesianGrid, ComposedChart, Legend, Line, Tooltip, XAxis, YAxis } from "recharts";
import { MISSING_FIGURE, useNumberFormat } from "../../../../i18n";
import { ChartCard } from "../../../../ui";
import type { RunDurationRow } from "../../types";
import { COMMUNITY_LINE, RESULT_COLORS } from "../shared/colors";
import { rangeLabel } from "./buckets";
import { AVERAGE_LINE, AXIS_LINE, AXIS_TICK, ChartLegend, ChoiceButtons, BAR_CURSOR, EmptyChart, GRID_STROKE, TooltipBox, TooltipLine, type LegendItem } from "./chartParts";
import type { CommunityRows, CommunityRunDurationRow } from "./community";
import type { RunDurationLabels } from "./labels";
import { averageMinutes, durationDistribution, type DurationBucket, type MinuteBucketSize } from "./runDuration";
import { noVerticalLines, tickInterval } from "../shared/axis";

export interface RunDurationViewProps {
  data: readonly RunDurationRow[];
  communityRunDuration?: CommunityRows<CommunityRunDurationRow>;
  communityLabel?: string;
  labels: RunDurationLabels;
  className?: string;
  loading?: boolean;
}

const HEIGHT = 300;

export function RunDurationView({ data, communityRunDuration, communityLabel, labels, className, loading = false }: RunDurationViewProps) {
  const fmt = useNumberFormat();
  const [size, setSize] = useState<MinuteBucketSize>(5);
  const { buckets, hasCommunity } = useMemo(() => durationDistribution(data, communityRunDuration, size), [data, communityRunDuration, size]);
  const community = communityLabel ?? labels.community;

  if (loading) return <ChartCard title={labels.title} height={HEIGHT} loading className={className} />;

  const whole = (n: number | null) => (n === null ? MISSING_FIGURE : fmt.number(n));
  const actions = (
    <>
      <span className="text-xs text-gray-400 tabular-nums">{labels.averages(whole(averageMinutes(data, "win")), whole(averageMinutes(data, "loss")))}</span>
      <ChoiceButtons
        choices={[
          { value: 1, label: labels.minutes(fmt.number(1)) },
          { value: 5, label: labels.minutes(fmt.number(5)) },
        ]}
        value={size}
        onChange={setSize}
      />
    </>
  );
  if (buckets.length === 0) {
    return (
      <ChartCard title={labels.title} actions={actions} raw className={className}>
        <EmptyChart text={labels.noData} height={HEIGHT} />
      </ChartCard>
    );
  }

  const points = buckets.map((b) => ({ ...b, label: rangeLabel(b.start, b.end, (n) => fmt.number(n)) }));
  const legend: LegendItem[] = [
    { label: labels.wins, color: RESULT_COLORS.win },
    { label: labels.losses, color: RESULT_COLORS.loss },
    { label: labels.abandons, color: RESULT_COLORS.abandon },
    { label: labels.average, color: "#d1d5db", kind: "line" },
  ];
  if (hasCommunity) legend.push({ label: community, color: COMMUNITY_LINE.stroke, kind: "dashed" });

  return (
    <ChartCard title={labels.title} actions={actions} height={HEIGHT} className={className}>
      <ComposedChart data={points} margin={{ top: 8, right: 8, bottom: 0, left: -12 }}>
        <CartesianGrid strokeDasharray="3 3" stroke={GRID_STROKE} vertical={false} verticalCoordinatesGenerator={noVerticalLines} />
        <XAxis dataKey="label" tick={AXIS_TICK} axisLine={AXIS_LINE} tickLine={false} interval={tickInterval(points.length, 16)} />
        <YAxis interval={0} allowDecimals={false} tick={AXIS_TICK} axisLine={false} tickLine={false} tickFormatter={(v: number) => fmt.number(v)} />
        <Tooltip
          cursor={BAR_CURSOR}
          content={({ active, payload }) => {
            const b = active ? (payload?.[0]?.payload as (DurationBucket & { label: string }) | undefined) : undefined;
            if (!b) return null;
            return (
              <TooltipBox title={labels.minutes(b.label)}>
                {b.wins > 0 && <TooltipLine label={labels.withColon(labels.wins)} color={RESULT_COLORS.win}>{fmt.number(b.wins)}</TooltipLine>}
                {b.losses > 0 && <TooltipLine label={labels.withColon(labels.losses)} color={RESULT_COLORS.loss}>{fmt.number(b.losses)}</TooltipLine>}
                {b.abandons > 0 && <TooltipLine label={labels.withColon(labels.abandons)} color={RESULT_COLORS.abandon}>{fmt.number(b.abandons)}</TooltipLine>}
                <TooltipLine label={labels.withColon(labels.total)}>{fmt.number(b.total)}</TooltipLine>
                {b.community !== null && <TooltipLine label={labels.withColon(community)}>{fmt.number(b.community)}</TooltipLine>}
              </TooltipBox>
            );
          }}
        />
        <Legend content={() => <ChartLegend items={legend} />} />
        <Bar dataKey="wins" stackId="runs" fill={RESULT_COLORS.win} isAnimationActive={false} />
        <Bar dataKey="losses" stackId="runs" fill={RESULT_COLORS.loss} isAnimationActive={false} />
        <Bar dataKey="abandons" stackId="runs" fill={RESULT_COLORS.abandon} radius={[3, 3, 0, 0]} isAnimationActive={false} />
        <Line dataKey="average" type="monotone" dot={false} activeDot={false} {...AVERAGE_LINE} isAnimationActive={false} />
        {hasCommunity && <Line dataKey="community" type="monotone" dot={false} activeDot={false} strokeWidth={1.5} {...COMMUNITY_LINE} isAnimationActive={false} />}
      </ComposedChart>
    </ChartCard>
  );
}
