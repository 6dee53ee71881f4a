import { useMemo, useState } from "react";
import { noVerticalLines } from "../shared/axis";
import { Area, CartesianGrid, ComposedChart, Line, ResponsiveContainer, Tooltip, XAxis, YAxis } from "recharts";
import { useNumberFormat, type NumberFormatter } from "../../../../i18n";
import { ChartCard, getCharacterColor } from "../../../../ui";
import type { GameNames } from "../../types";
import { RESULT_COLORS } from "../shared/colors";
import { characterShortName } from "../shared/names";
import { AXIS_LINE, AXIS_TICK, GRID_STROKE, LegendButton, TooltipBox, TooltipRow, toggleHidden } from "./chartParts";
import type { WinrateByVersionLabels } from "./labels";
import { versionSeries, versionTagsFor, type VersionPoint, type VersionTag, type VersionWinrateRow } from "./versions";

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

interface SeriesLine {
  key: string;
  name: string;
  color: string;
}

/** Win rate per game version, one line per character, with the runs behind each version. */
export function WinrateByVersionChart({ data, gameNames, lineColor, versionTags, labels, loading = false, className }: WinrateByVersionChartProps) {
  const fmt = useNumberFormat();
  const [hidden, setHidden] = useState<ReadonlySet<string>>(new Set());
  const series = useMemo(() => versionSeries(data), [data]);
  const tags = useMemo(() => versionTagsFor(series.points.map((p) => p.version), versionTags), [series, versionTags]);
  const several = series.characters.length > 1;
  const lines: SeriesLine[] = series.characters.map((c) => ({
    key: c,
    name: characterShortName(c, gameNames),
    color: several ? getCharacterColor(c) : (lineColor ?? getCharacterColor(c)),
  }));
  const maxRate = series.points.reduce((m, p) => Math.max(m, ...Object.values(p.rates)), 0);
  const rateTop = Math.min(100, Math.max(20, Math.ceil((maxRate + 5) / 20) * 20));
  const tickEvery = Math.max(0, Math.ceil(series.points.length / 20) - 1);

  const actions =
    series.average !== null ? <span className="text-xs whitespace-nowrap text-gray-400 tabular-nums">{labels.average(fmt.number(series.average, 1))}</span> : undefined;

  return (
    <ChartCard title={labels.title} actions={actions} height={HEIGHT} raw={!loading} loading={loading} className={className}>
      <ResponsiveContainer width="100%" height={HEIGHT}>
        <ComposedChart data={series.points} margin={{ top: 8, right: several ? 0 : 12, bottom: 0, left: 0 }}>
          <CartesianGrid strokeDasharray="3 3" stroke={GRID_STROKE} vertical={false} verticalCoordinatesGenerator={noVerticalLines} />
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
          <YAxis interval={0}
            yAxisId="rate"
            domain={[0, rateTop]}
            tickCount={5}
            width={44}
            tick={AXIS_TICK}
            axisLine={false}
            tickLine={false}
            tickFormatter={(v: number) => fmt.percent(v, 0)}
          />
          {several && (
            <YAxis interval={0}
              yAxisId="runs"
              orientation="right"
              width={44}
              allowDecimals={false}
              tick={AXIS_TICK}
              axisLine={false}
              tickLine={false}
              tickFormatter={(v: number) => `${fmt.number(v / 1000, 1)}k`}
            />
          )}
          <Tooltip
            isAnimationActive={false}
            cursor={{ stroke: "#6b7280", strokeDasharray: "3 3" }}
            content={({ active, payload }) => {
              const point = active ? (payload?.[0]?.payload as VersionPoint | undefined) : undefined;
              return point ? <VersionTooltip point={point} lines={lines} labels={labels} fmt={fmt} /> : null;
            }}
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
        <div className="mt-2 flex flex-wrap items-center justify-center gap-x-2 gap-y-1" data-testid="version-legend">
          {lines.map((line) => (
            <LegendButton
              key={line.key}
              label={line.name}
              color={line.color}
              hidden={hidden.has(line.key)}
              onClick={() => setHidden((h) => toggleHidden(h, line.key))}
            />
          ))}
          <LegendButton label={labels.runsLegend} color={RUNS_COLOR} />
        </div>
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

function VersionTooltip({ point, lines, labels, fmt }: { point: VersionPoint; lines: readonly SeriesLine[]; labels: WinrateByVersionLabels; fmt: NumberFormatter }) {
  return (
    <TooltipBox title={point.version}>
      <div className="mb-1 text-gray-400">{labels.runs(point.total)}</div>
      {lines
        .filter((line) => point.rates[line.key] !== undefined)
        .map((line) => (
          <TooltipRow
            key={line.key}
            color={line.color}
            label={`${line.name}:`}
            value={
              <>
                {fmt.percent(point.rates[line.key])} <span className="text-gray-400">({labels.runs(point.runs[line.key] ?? 0)})</span>
              </>
            }
          />
        ))}
    </TooltipBox>
  );
}
