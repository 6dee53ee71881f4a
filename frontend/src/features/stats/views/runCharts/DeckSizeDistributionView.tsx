import { useMemo, useState } from "react";
import { Bar, BarChart, Brush } from "recharts";
import { MISSING_FIGURE, useNumberFormat } from "../../../../i18n";
import { ChartCard } from "../../../../ui";
import { RESULT_COLORS } from "../shared/colors";
import { EmptyChartCard, TooltipBox, TooltipLine } from "./chartParts";
import type { CommunityDeckSizeRow, CommunityRows } from "./community";
import { clampWindow, deckAverages, deckSizeDistribution, defaultZoom, type BrushWindow, type DeckSizeInput } from "./deckSize";
import type { DeckSizeLabels } from "./labels";
import { ResultHistogram, StackLines, type HistogramStack } from "./ResultHistogram";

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
  if (buckets.length === 0) return <EmptyChartCard title={labels.title} actions={actions} text={labels.noData} height={HEIGHT} className={className} />;

  const points = buckets.map((b) => ({ ...b, label: fmt.number(b.size) }));
  const stacks: HistogramStack<"wins" | "losses">[] = [
    { key: "wins", label: labels.wins, color: RESULT_COLORS.win },
    { key: "losses", label: labels.losses, color: RESULT_COLORS.loss },
  ];

  return (
    <ChartCard title={labels.title} actions={actions} height={current ? MAIN_HEIGHT + BRUSH_HEIGHT + 10 : HEIGHT} className={className}>
      <ResultHistogram
        key={shape}
        points={points}
        stacks={stacks}
        averageLabel={labels.average}
        community={hasCommunity ? { label: community, dataKey: "communitySmooth" } : null}
        maxLabels={30}
        legendOnTop
        tooltip={(b) => (
          <TooltipBox title={labels.cards(b.size)}>
            <StackLines stacks={stacks} counts={b} />
            <TooltipLine label={labels.total}>{fmt.number(b.total)}</TooltipLine>
            {b.community !== null && b.community > 0 && <TooltipLine label={community}>{fmt.number(b.community)}</TooltipLine>}
          </TooltipBox>
        )}
      >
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
      </ResultHistogram>
    </ChartCard>
  );
}
