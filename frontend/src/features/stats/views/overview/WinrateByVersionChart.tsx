import { useMemo } from "react";
import { Area, CartesianGrid, ComposedChart, Line, ResponsiveContainer, Tooltip, XAxis, YAxis } from "recharts";
import { useNumberFormat, type NumberFormatter } from "../../../../i18n";
import { ChartCard, getCharacterColor } from "../../../../ui";
import type { GameNames } from "../../types";
import { AXIS_LINE, AXIS_TICK, HORIZONTAL_GRID } from "../shared/chartLook";
import { RESULT_COLORS } from "../shared/colors";
import { pointTooltip } from "../shared/pointTooltip";
import { CharacterLegend, CharacterRateRows, characterLines, useHiddenLines, type CharacterLine } from "./characterLines";
import { LegendButton, LINE_CURSOR, rateAxis, TooltipBox } from "./chartParts";
import type { WinrateByVersionLabels } from "./labels";
import { runsAxisTick, versionSeries, versionTagsFor, type VersionPoint, type VersionTag, type VersionWinrateRow } from "./versions";

export interface WinrateByVersionChartProps {
  data: readonly VersionWinrateRow[];
  gameNames: GameNames;
  /** The colour of the line when only one character is drawn. */
  lineColor?: string;
  /** Version → "current" (or "beta", which is ignored: the newest version is the beta). */
  versionTags?: Readonly<Record<string, VersionTag>> | null;
  labels: WinrateByVersionLabels;
  loading?: boolean;
  className?: string;
}

const HEIGHT = 300;
const TAG_COLORS: Readonly<Record<VersionTag, string>> = { current: RESULT_COLORS.win, beta: "#fbbf24" };
const RUNS_COLOR = "#6b7280";

/** Win rate per game version, one line per character, with the runs behind each version. */
export function WinrateByVersionChart({ data, gameNames, lineColor, versionTags, labels, loading = false, className }: WinrateByVersionChartProps) {
  const fmt = useNumberFormat();
  const [hidden, toggle] = useHiddenLines();
  const series = useMemo(() => versionSeries(data), [data]);
  const tags = useMemo(() => versionTagsFor(series.points.map((p) => p.version), versionTags), [series, versionTags]);
  const several = series.characters.length > 1;
  const lines = characterLines(series.characters, gameNames, (c) => (several ? getCharacterColor(c) : (lineColor ?? getCharacterColor(c))));
  const maxRate = series.points.reduce((m, p) => Math.max(m, ...Object.values(p.rates)), 0);
  const rateTop = Math.min(100, Math.max(20, Math.ceil((maxRate + 5) / 20) * 20));
  const tickEvery = Math.max(0, Math.ceil(series.points.length / 20) - 1);

  const actions =
    series.average !== null ? <span className="text-xs whitespace-nowrap text-gray-400 tabular-nums">{labels.average(fmt.percent(series.average))}</span> : undefined;

  return (
    <ChartCard title={labels.title} actions={actions} height={HEIGHT} raw={!loading} loading={loading} className={className}>
      <ResponsiveContainer width="100%" height={HEIGHT}>
        <ComposedChart data={series.points} margin={{ top: 8, right: several ? 0 : 12, bottom: 0, left: 0 }}>
          <CartesianGrid {...HORIZONTAL_GRID} />
          <XAxis
            dataKey="version"
            interval={tickEvery}
            height={tags.size > 0 ? 64 : 52}
            axisLine={AXIS_LINE}
            tickLine={false}
            tick={(props: { x?: number | string; y?: number | string; payload?: { value?: unknown } }) => (
              <VersionTick x={Number(props.x)} y={Number(props.y)} version={String(props.payload?.value ?? "")} tags={tags} labels={labels} />
            )}
          />
          <YAxis {...rateAxis(fmt)} yAxisId="rate" domain={[0, rateTop]} tickCount={5} />
          {several && (
            <YAxis interval={0}
              yAxisId="runs"
              orientation="right"
              width={44}
              allowDecimals={false}
              tick={AXIS_TICK}
              axisLine={false}
              tickLine={false}
              tickFormatter={(v: number) => runsAxisTick(v, fmt.number)}
            />
          )}
          <Tooltip
            isAnimationActive={false}
            cursor={LINE_CURSOR}
            content={pointTooltip<VersionPoint>((point) => <VersionTooltip point={point} lines={lines} labels={labels} fmt={fmt} />)}
          />
          {several && (
            <Area
              yAxisId="runs"
              dataKey="total"
              name={labels.runsLegend}
              type="monotone"
              stroke={RUNS_COLOR}
              strokeOpacity={0.4}
              fill={RUNS_COLOR}
              fillOpacity={0.15}
              isAnimationActive={false}
              activeDot={false}
            />
          )}
          {lines.map((line) => (
            <Line
              key={line.key}
              yAxisId="rate"
              dataKey={(p: VersionPoint) => p.rates[line.key]}
              name={line.name}
              type="monotone"
              stroke={line.color}
              strokeWidth={2}
              dot={{ r: 2.5, fill: line.color, strokeWidth: 0 }}
              activeDot={{ r: 4 }}
              connectNulls
              hide={hidden.has(line.key)}
              isAnimationActive={false}
            />
          ))}
        </ComposedChart>
      </ResponsiveContainer>
      {several && (
        <CharacterLegend lines={lines} hidden={hidden} onToggle={toggle} testId="version-legend">
          <LegendButton label={labels.runsLegend} color={RUNS_COLOR} />
        </CharacterLegend>
      )}
    </ChartCard>
  );
}

function VersionTick({
  x,
  y,
  version,
  tags,
  labels,
}: {
  x: number;
  y: number;
  version: string;
  tags: ReadonlyMap<string, VersionTag>;
  labels: WinrateByVersionLabels;
}) {
  if (!Number.isFinite(x) || !Number.isFinite(y)) return <g />;
  const tag = tags.get(version);
  return (
    <g transform={`translate(${x},${y + 4})`}>
      <text transform="rotate(-45)" textAnchor="end" fontSize={10} fill={AXIS_TICK.fill}>
        {version}
        {tag && (
          <tspan x={0} dy={11} fill={TAG_COLORS[tag]} fontWeight={600}>
            {tag === "current" ? labels.current : labels.beta}
          </tspan>
        )}
      </text>
    </g>
  );
}

function VersionTooltip({ point, lines, labels, fmt }: { point: VersionPoint; lines: readonly CharacterLine[]; labels: WinrateByVersionLabels; fmt: NumberFormatter }) {
  return (
    <TooltipBox title={point.version}>
      <div className="mb-1 text-gray-400">{labels.runs(point.total)}</div>
      <CharacterRateRows lines={lines} point={point} runs={labels.runs} fmt={fmt} />
    </TooltipBox>
  );
}
