import { useMemo, useState } from "react";
import { Bar, CartesianGrid, ComposedChart, Legend, Line, Tooltip, XAxis, YAxis } from "recharts";
import { useNumberFormat } from "../../../../i18n";
import { ChartCard } from "../../../../ui";
import type { DeathHpRow } from "../../types";
import { COMMUNITY_LINE, RESULT_COLORS } from "../shared/colors";
import { rangeLabel } from "./buckets";
import { AVERAGE_LINE, AXIS_LINE, AXIS_TICK, ChartLegend, ChoiceButtons, BAR_CURSOR, EmptyChart, GRID_STROKE, TooltipBox, TooltipLine, type LegendItem } from "./chartParts";
import type { CommunityDeathHpRow, CommunityRows } from "./community";
import { deathHpDistribution, type HpBucket, type HpBucketSize } from "./deathHp";
import type { DeathHpLabels } from "./labels";
import { noVerticalLines, tickInterval } from "../shared/axis";

export interface DeathHpDistributionViewProps {
  data: readonly DeathHpRow[];
  communityDeathHp?: CommunityRows<CommunityDeathHpRow>;
  communityLabel?: string;
  labels: DeathHpLabels;
  className?: string;
  loading?: boolean;
}

const HEIGHT = 300;

export function DeathHpDistributionView({ data, communityDeathHp, communityLabel, labels, className, loading = false }: DeathHpDistributionViewProps) {
  const fmt = useNumberFormat();
  const [size, setSize] = useState<HpBucketSize>(10);
  const { buckets, hasCommunity } = useMemo(() => deathHpDistribution(data, communityDeathHp, size), [data, communityDeathHp, size]);
  const community = communityLabel ?? labels.community;

  if (loading) return <ChartCard title={labels.title} height={HEIGHT} loading className={className} />;
  const actions = (
    <ChoiceButtons
      choices={[
        { value: 10, label: labels.hp(fmt.number(10)) },
        { value: 1, label: labels.hp(fmt.number(1)) },
      ]}
      value={size}
      onChange={setSize}
    />
  );
  if (buckets.length === 0) {
    return (
      <ChartCard title={labels.title} actions={actions} raw className={className}>
        <EmptyChart text={labels.noData} height={HEIGHT} />
      </ChartCard>
    );
  }

  const label = (b: HpBucket) => rangeLabel(b.start, b.end, (n) => fmt.number(n));
  const points = buckets.map((b) => ({ ...b, label: label(b) }));
  const legend: LegendItem[] = [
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
            const b = active ? (payload?.[0]?.payload as (HpBucket & { label: string }) | undefined) : undefined;
            if (!b) return null;
            return (
              <TooltipBox title={labels.maxHp(b.label)}>
                {b.losses > 0 && <TooltipLine label={labels.withColon(labels.losses)} color={RESULT_COLORS.loss}>{fmt.number(b.losses)}</TooltipLine>}
                {b.abandons > 0 && <TooltipLine label={labels.withColon(labels.abandons)} color={RESULT_COLORS.abandon}>{fmt.number(b.abandons)}</TooltipLine>}
                <TooltipLine label={labels.withColon(labels.total)}>{fmt.number(b.total)}</TooltipLine>
                {b.community !== null && b.community > 0 && <TooltipLine label={labels.withColon(community)}>{fmt.number(b.community)}</TooltipLine>}
              </TooltipBox>
            );
          }}
        />
        <Legend content={() => <ChartLegend items={legend} />} />
        <Bar dataKey="losses" stackId="hp" fill={RESULT_COLORS.loss} isAnimationActive={false} />
        <Bar dataKey="abandons" stackId="hp" fill={RESULT_COLORS.abandon} radius={[3, 3, 0, 0]} isAnimationActive={false} />
        <Line dataKey="average" type="monotone" dot={false} activeDot={false} {...AVERAGE_LINE} isAnimationActive={false} />
        {hasCommunity && (
          <Line dataKey="communitySmooth" type="monotone" dot={false} activeDot={false} connectNulls strokeWidth={1.5} {...COMMUNITY_LINE} isAnimationActive={false} />
        )}
      </ComposedChart>
    </ChartCard>
  );
}
