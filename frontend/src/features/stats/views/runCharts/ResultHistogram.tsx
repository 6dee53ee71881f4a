import type { ReactNode } from "react";
import { Bar, CartesianGrid, ComposedChart, Legend, Line, Tooltip, XAxis, YAxis } from "recharts";
import { useNumberFormat } from "../../../../i18n";
import { tickInterval } from "../shared/axis";
import { AXIS_LINE, AXIS_TICK, BAR_CURSOR, HORIZONTAL_GRID } from "../shared/chartLook";
import { COMMUNITY_LINE } from "../shared/colors";
import { pointTooltip } from "../shared/pointTooltip";
import { AVERAGE_LINE, ChartLegend, TooltipLine, type LegendItem } from "./chartParts";

/** One result counted in the buckets, stacked in the order given: bottom first. */
export interface HistogramStack<K extends string = string> {
  key: K;
  label: string;
  color: string;
}

/** The community's runs per bucket, already rescaled to the player's number of runs. */
export interface HistogramCommunity {
  label: string;
  dataKey: string;
  /** Draw across buckets the community has no runs in. */
  connectNulls?: boolean;
}

export interface ResultHistogramProps<P extends { label: string }> {
  /** Buckets in axis order, each with its axis `label`, its stacked counts and its smoothed `average`. */
  points: P[];
  stacks: readonly HistogramStack[];
  averageLabel: string;
  /** Null when there is no community to compare with. */
  community: HistogramCommunity | null;
  /** How many bucket labels the axis shows at the most. */
  maxLabels: number;
  legendOnTop?: boolean;
  tooltip: (point: P) => ReactNode;
  /** Drawn last, over the chart (a zoom brush). */
  children?: ReactNode;
}

const TOP_ROUNDED: [number, number, number, number] = [3, 3, 0, 0];

/**
 * Runs counted per bucket (of HP, minutes or cards): the results stacked, the
 * smoothed total as a pale line over them, and the community's runs as a dashed
 * line, so every distribution of the runs tab reads the same way.
 */
export function ResultHistogram<P extends { label: string }>({
  points,
  stacks,
  averageLabel,
  community,
  maxLabels,
  legendOnTop = false,
  tooltip,
  children,
}: ResultHistogramProps<P>) {
  const fmt = useNumberFormat();
  const legend: LegendItem[] = [
    ...stacks.map((s) => ({ label: s.label, color: s.color })),
    { label: averageLabel, color: AVERAGE_LINE.stroke, kind: "line" },
  ];
  if (community) legend.push({ label: community.label, color: COMMUNITY_LINE.stroke, kind: "dashed" });

  return (
    <ComposedChart data={points} margin={{ top: 8, right: 8, bottom: 0, left: -12 }}>
      <CartesianGrid {...HORIZONTAL_GRID} />
      <XAxis dataKey="label" tick={AXIS_TICK} axisLine={AXIS_LINE} tickLine={false} interval={tickInterval(points.length, maxLabels)} />
      <YAxis interval={0} allowDecimals={false} tick={AXIS_TICK} axisLine={false} tickLine={false} tickFormatter={(v: number) => fmt.number(v)} />
      <Tooltip cursor={BAR_CURSOR} content={pointTooltip(tooltip)} />
      <Legend verticalAlign={legendOnTop ? "top" : undefined} content={() => <ChartLegend items={legend} />} />
      {stacks.map((s, i) => (
        <Bar key={s.key} dataKey={s.key} stackId="results" fill={s.color} radius={i === stacks.length - 1 ? TOP_ROUNDED : undefined} isAnimationActive={false} />
      ))}
      <Line dataKey="average" type="monotone" dot={false} activeDot={false} {...AVERAGE_LINE} isAnimationActive={false} />
      {community && (
        <Line
          dataKey={community.dataKey}
          type="monotone"
          dot={false}
          activeDot={false}
          connectNulls={community.connectNulls}
          strokeWidth={1.5}
          {...COMMUNITY_LINE}
          isAnimationActive={false}
        />
      )}
      {children}
    </ComposedChart>
  );
}

/**
 * A bucket's tooltip line for each stacked result, in the legend's names and
 * colours; `onlyPresent` leaves out the results the bucket holds no runs of.
 */
export function StackLines<K extends string>({
  stacks,
  counts,
  onlyPresent = false,
}: {
  stacks: readonly HistogramStack<K>[];
  counts: Readonly<Record<K, number>>;
  onlyPresent?: boolean;
}) {
  const fmt = useNumberFormat();
  return (
    <>
      {stacks
        .filter((s) => !onlyPresent || counts[s.key] > 0)
        .map((s) => (
          <TooltipLine key={s.key} label={s.label} color={s.color}>
            {fmt.number(counts[s.key])}
          </TooltipLine>
        ))}
    </>
  );
}
