import { useMemo, useState } from "react";
import { Bar, BarChart, Brush, CartesianGrid, ComposedChart, Legend, Line, Tooltip, XAxis, YAxis } from "recharts";
import { MISSING_FIGURE, useNumberFormat } from "../../../../i18n";
import { ChartCard } from "../../../../ui";
import { COMMUNITY_LINE, RESULT_COLORS } from "../shared/colors";
import { AVERAGE_LINE, AXIS_LINE, AXIS_TICK, ChartLegend, BAR_CURSOR, EmptyChart, GRID_STROKE, TooltipBox, TooltipLine, type LegendItem } from "./chartParts";
import type { CommunityDeckSizeRow, CommunityRows } from "./community";
import { clampWindow, deckAverages, deckSizeDistribution, defaultZoom, type BrushWindow, type DeckBucket, type DeckSizeInput } from "./deckSize";
import type { DeckSizeLabels } from "./labels";
import { noVerticalLines, tickInterval } from "../shared/axis";

export interface DeckSizeDistributionViewProps {
  data: readonly DeckSizeInput[];
  communityDeckSizes?: CommunityRows<CommunityDeckSizeRow>;
  communityLabel?: string;
  /** Where the zoom window starts; the view's own default when absent. */
  brushRange?: BrushWindow | null;
  onBrushChange?: (window: BrushWindow) => void;
  labels: DeckSizeLabels;
  className?: string;
  loading?: boolean;
}

const HEIGHT = 300;
const MAIN_HEIGHT = 250;
const BRUSH_HEIGHT = 40;

export function DeckSizeDistributionView({ data, communityDeckSizes, communityLabel, brushRange, onBrushChange, labels, className, loading = false }: DeckSizeDistributionViewProps) {
  const fmt = useNumberFormat();
  const { buckets, hasCommunity } = useMemo(() => deckSizeDistribution(data, communityDeckSizes), [data, communityDeckSizes]);
  const averages = useMemo(() => deckAverages(data), [data]);
  const zoom = useMemo(() => defaultZoom(data, buckets), [data, buckets]);
  const community = communityLabel ?? labels.community;

  // The window follows the user's dragging, and starts over when the buckets change shape.
  const shape = buckets.length ? `${buckets[0]!.size}-${buckets[buckets.length - 1]!.size}` : "";
  const initial = () => (zoom ? (clampWindow(brushRange, buckets.length) ?? zoom) : null);
  const [view, setView] = useState<{ shape: string; window: BrushWindow | null }>(() => ({ shape, window: initial() }));
  if (view.shape !== shape) setView({ shape, window: initial() });
  const current = view.shape === shape ? view.window : initial();

  if (loading) return <ChartCard title={labels.title} height={HEIGHT} loading className={className} />;

  const one = (n: number | null) => (n === null ? MISSING_FIGURE : fmt.number(n, 1));
  const actions = <span className="text-xs text-gray-400 tabular-nums">{labels.averages(one(averages.win), one(averages.loss))}</span>;
  if (buckets.length === 0) {
    return (
      <ChartCard title={labels.title} actions={actions} raw className={className}>
        <EmptyChart text={labels.noData} height={HEIGHT} />
      </ChartCard>
    );
  }

  const points = buckets.map((b) => ({ ...b, label: fmt.number(b.size) }));
  const legend: LegendItem[] = [
    { label: labels.wins, color: RESULT_COLORS.win },
    { label: labels.losses, color: RESULT_COLORS.loss },
    { label: labels.average, color: "#d1d5db", kind: "line" },
  ];
  if (hasCommunity) legend.push({ label: community, color: COMMUNITY_LINE.stroke, kind: "dashed" });

  return (
    <ChartCard title={labels.title} actions={actions} height={current ? MAIN_HEIGHT + BRUSH_HEIGHT + 10 : HEIGHT} className={className}>
      <ComposedChart key={shape} data={points} margin={{ top: 8, right: 8, bottom: 0, left: -12 }}>
        <CartesianGrid strokeDasharray="3 3" stroke={GRID_STROKE} vertical={false} verticalCoordinatesGenerator={noVerticalLines} />
        <XAxis dataKey="label" tick={AXIS_TICK} axisLine={AXIS_LINE} tickLine={false} interval={tickInterval(points.length, 30)} />
        <YAxis interval={0} allowDecimals={false} tick={AXIS_TICK} axisLine={false} tickLine={false} tickFormatter={(v: number) => fmt.number(v)} />
        <Tooltip
          cursor={BAR_CURSOR}
          content={({ active, payload }) => {
            const b = active ? (payload?.[0]?.payload as DeckBucket | undefined) : undefined;
            if (!b) return null;
            return (
              <TooltipBox title={labels.cards(b.size)}>
                <TooltipLine label={labels.withColon(labels.wins)} color={RESULT_COLORS.win}>{fmt.number(b.wins)}</TooltipLine>
                <TooltipLine label={labels.withColon(labels.losses)} color={RESULT_COLORS.loss}>{fmt.number(b.losses)}</TooltipLine>
                <TooltipLine label={labels.withColon(labels.total)}>{fmt.number(b.total)}</TooltipLine>
                {b.community !== null && b.community > 0 && <TooltipLine label={labels.withColon(community)}>{fmt.number(b.community)}</TooltipLine>}
              </TooltipBox>
            );
          }}
        />
        <Legend verticalAlign="top" content={() => <ChartLegend items={legend} />} />
        <Bar dataKey="wins" stackId="deck" fill={RESULT_COLORS.win} isAnimationActive={false} />
        <Bar dataKey="losses" stackId="deck" fill={RESULT_COLORS.loss} radius={[3, 3, 0, 0]} isAnimationActive={false} />
        <Line dataKey="average" type="monotone" dot={false} activeDot={false} {...AVERAGE_LINE} isAnimationActive={false} />
        {hasCommunity && <Line dataKey="communitySmooth" type="monotone" dot={false} activeDot={false} strokeWidth={1.5} {...COMMUNITY_LINE} isAnimationActive={false} />}
        {current && (
          <Brush
            dataKey="label"
            height={BRUSH_HEIGHT}
            startIndex={current.startIndex}
            endIndex={current.endIndex}
            travellerWidth={8}
            stroke="#4b5563"
            fill="#111827"
            onChange={(range) => {
              const next = { startIndex: range.startIndex, endIndex: range.endIndex };
              setView({ shape, window: next });
              onBrushChange?.(next);
            }}
          >
            <BarChart data={points}>
              <Bar dataKey="total" fill="#6b7280" isAnimationActive={false} />
            </BarChart>
          </Brush>
        )}
      </ComposedChart>
    </ChartCard>
  );
}
