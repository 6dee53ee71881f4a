import { useMemo, useState } from "react";
import { Bar, BarChart, ReferenceLine, Tooltip, XAxis, YAxis, type BarShapeProps } from "recharts";
import { FilledText, useNumberFormat, type NumberFormatter } from "../../../../i18n";
import { ChartCard } from "../../../../ui";
import type { GameNames } from "../../types";
import { AXIS_TICK, BAR_CURSOR } from "../shared/chartLook";
import { COMMUNITY_LINE } from "../shared/colors";
import { pointTooltip } from "../shared/pointTooltip";
import { OutlinedRateBar, RateTrack, SolidRateBar } from "../shared/rateBars";
import { LegendButton, TooltipBox } from "./chartParts";
import { characterBars, characterChartHeight, communityCharacterRates, deltaColor, type CharacterBar, type CharacterWinrate } from "./characterWinrates";
import type { CommunityWinrateRow } from "./communityRows";
import type { WinrateByCharacterLabels } from "./labels";
import { useRateTexts } from "./useOverviewLabels";

export interface WinrateByCharacterChartProps<R extends CharacterWinrate> {
  /** `by_character` rows, or rows of the same shape; drawn in this order. */
  data: readonly R[];
  communityWinrates?: readonly CommunityWinrateRow[] | null;
  onBarClick?: (character: string) => void;
  gameNames: GameNames;
  /** The legend's name of the community line ("Community"). */
  communityLabel?: string;
  labels: WinrateByCharacterLabels<R>;
  loading?: boolean;
  className?: string;
}

const BAR_HEIGHT = 28;
const COMMUNITY_BAR_HEIGHT = 22;
const COMMUNITY_BAR_OFFSET = 16;

/** Horizontal win-rate bars per known character, with the community's rate under each when given. */
export function WinrateByCharacterChart<R extends CharacterWinrate>({
  data,
  communityWinrates,
  onBarClick,
  gameNames,
  communityLabel,
  labels,
  loading = false,
  className,
}: WinrateByCharacterChartProps<R>) {
  const fmt = useNumberFormat();
  const texts = useRateTexts();
  const [showAverage, setShowAverage] = useState(true);
  const community = useMemo(() => communityCharacterRates(communityWinrates), [communityWinrates]);
  const bars = useMemo(() => characterBars(data, community, gameNames), [data, community, gameNames]);
  const withCommunity = bars.some((b) => b.community !== null);
  // Rows are usually still unknown while loading; hold a placeholder of a typical chart's size.
  const height = loading ? Math.max(200, characterChartHeight(bars.length, withCommunity)) : characterChartHeight(bars.length, withCommunity);
  const longestName = bars.reduce((n, b) => Math.max(n, b.name.length), 0);
  const nameWidth = Math.min(120, Math.max(56, Math.round(longestName * 6.5) + 12));

  const legendName = communityLabel ?? labels.community.replace(/\s*[:：]\s*$/, "");
  const legend =
    withCommunity && community.average !== null ? (
      <LegendButton
        label={texts.withDetail(legendName, fmt.percent(community.average))}
        color={COMMUNITY_LINE.stroke}
        dashed
        hidden={!showAverage}
        onClick={() => setShowAverage((v) => !v)}
      />
    ) : undefined;

  return (
    <ChartCard title={labels.title} actions={legend} height={height} loading={loading} className={className}>
      <BarChart
        data={bars}
        layout="vertical"
        margin={{ top: withCommunity ? 16 : 0, right: 52, bottom: 0, left: 0 }}
        barCategoryGap={0}
      >
        <XAxis type="number" domain={[0, 100]} hide allowDataOverflow />
        <YAxis type="category" dataKey="name" width={nameWidth} tick={AXIS_TICK} axisLine={false} tickLine={false} interval={0} />
        <Tooltip
          cursor={BAR_CURSOR}
          isAnimationActive={false}
          content={pointTooltip<CharacterBar<R>>((bar) => <CharacterTooltip bar={bar} labels={labels} fmt={fmt} withCommunity={withCommunity} communityName={legendName} />)}
        />
        {withCommunity && showAverage && community.average !== null && (
          <ReferenceLine
            x={community.average}
            stroke={COMMUNITY_LINE.stroke}
            strokeDasharray={COMMUNITY_LINE.strokeDasharray}
            strokeOpacity={0.8}
            label={{ value: fmt.percent(community.average), position: "top", fill: COMMUNITY_LINE.stroke, fontSize: 10 }}
          />
        )}
        <Bar
          dataKey={() => 100}
          barSize={withCommunity ? COMMUNITY_BAR_OFFSET + COMMUNITY_BAR_HEIGHT : BAR_HEIGHT}
          isAnimationActive={false}
          cursor={onBarClick ? "pointer" : undefined}
          onClick={(item) => {
            const bar = (item as { payload?: CharacterBar<R> }).payload;
            if (bar) onBarClick?.(bar.row.character);
          }}
          shape={(props: BarShapeProps) => <CharacterBarShape {...props} fmt={fmt} withCommunity={withCommunity} />}
        />
      </BarChart>
    </ChartCard>
  );
}

/**
 * One row: the bar's rectangle spans the whole 0-100 % track, so both the personal
 * and the community bar are measured on the same scale, even when one rate is 0.
 */
function CharacterBarShape({ x, y, width, payload, fmt, withCommunity }: BarShapeProps & { fmt: NumberFormatter; withCommunity: boolean }) {
  const bar = payload as CharacterBar<CharacterWinrate> | undefined;
  if (!bar || !Number.isFinite(x) || !Number.isFinite(y) || !Number.isFinite(width)) return <g />;
  const personal = (width * clampRate(bar.rate ?? 0)) / 100;
  const community = bar.community !== null && withCommunity ? (width * clampRate(bar.community)) / 100 : null;
  const labelX = x + Math.max(personal, community ?? 0) + 5;
  return (
    <g>
      <RateTrack x={x} y={y} width={width} height={BAR_HEIGHT} />
      {community !== null && (
        <OutlinedRateBar x={x} y={y + COMMUNITY_BAR_OFFSET} width={community} height={COMMUNITY_BAR_HEIGHT} color={bar.color} strokeOpacity={0.7} />
      )}
      <SolidRateBar x={x} y={y} width={personal} height={BAR_HEIGHT} color={bar.color} />
      {/* With community the rate and the delta stand in two lines after whichever bar is longer. */}
      <text x={labelX} y={y + (community !== null ? 8 : BAR_HEIGHT / 2)} dominantBaseline="central" fontSize={11} fill="#e5e7eb">
        {fmt.percent(bar.rate)}
      </text>
      {community !== null && bar.delta !== null && (
        <text x={labelX} y={y + COMMUNITY_BAR_OFFSET + COMMUNITY_BAR_HEIGHT / 2 + 1} dominantBaseline="central" fontSize={10} fill={deltaColor(bar.delta)}>
          {fmt.signedPercent(bar.delta)}
        </text>
      )}
    </g>
  );
}

function clampRate(rate: number): number {
  return Math.min(100, Math.max(0, rate));
}

function CharacterTooltip<R extends CharacterWinrate>({
  bar,
  labels,
  fmt,
  withCommunity,
  communityName,
}: {
  bar: CharacterBar<R>;
  labels: WinrateByCharacterLabels<R>;
  fmt: NumberFormatter;
  withCommunity: boolean;
  communityName: string;
}) {
  const texts = useRateTexts();
  const rate = fmt.percent(bar.rate);
  return (
    <TooltipBox title={<span style={{ color: bar.color }}>{bar.name}</span>}>
      <div>{labels.tooltipWinrate ? labels.tooltipWinrate(bar.row, rate) : `${labels.winRate} ${rate}`}</div>
      {withCommunity && bar.community !== null && (
        <div>
          {bar.delta === null ? (
            texts.labelValue(communityName, fmt.percent(bar.community))
          ) : (
            <FilledText
              text={(delta) => texts.withDetail(texts.labelValue(communityName, fmt.percent(bar.community)), delta)}
              node={<span style={{ color: deltaColor(bar.delta) }}>{fmt.signedPercent(bar.delta)}</span>}
            />
          )}
        </div>
      )}
      {labels.tooltipExtra && <div className="text-gray-400">{labels.tooltipExtra(bar.row)}</div>}
    </TooltipBox>
  );
}
