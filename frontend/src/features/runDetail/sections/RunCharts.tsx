import { useMemo, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { Area, AreaChart, CartesianGrid, ReferenceLine, Tooltip, XAxis, YAxis } from "recharts";
import { ChartCard } from "../../../ui";
import type { MapPoint } from "../types";
import { goldSeries, hpSeries, MARKER_COLORS, markerOpacity, pointHeading, type ChartSeries, type GoldPoint, type HpPoint, type MarkerKind } from "./chartPoints";

type History = readonly (readonly MapPoint[])[];
const KINDS: readonly MarkerKind[] = ["elite", "shop", "event", "rest"];

function Legend({ hovered, setHovered }: { hovered: MarkerKind | null; setHovered: (k: MarkerKind | null) => void }) {
  const { t } = useTranslation();
  const fallback: Record<MarkerKind, string> = { elite: "Elite", shop: "Shop", event: "Event", rest: "Rest" };
  return (
    <div className="flex gap-3 text-xs text-gray-400" onMouseLeave={() => setHovered(null)}>
      {KINDS.map((k) => (
        <span
          key={k}
          className="inline-flex items-center gap-1"
          style={{ opacity: hovered && hovered !== k ? 0.35 : 1 }}
          onMouseEnter={() => setHovered(k)}
          data-legend={k}
        >
          <svg width="14" height="4" aria-hidden>
            <line x1="0" y1="2" x2="14" y2="2" stroke={MARKER_COLORS[k]} strokeWidth="2" strokeDasharray="3 2" />
          </svg>
          {t(`stats_run.label_${k}`, { defaultValue: fallback[k] })}
        </span>
      ))}
    </div>
  );
}

function TooltipBox({ lines }: { lines: ReactNode[] }) {
  return <div className="rounded border border-gray-700 bg-gray-900 px-2 py-1 text-xs text-gray-300">{lines}</div>;
}

function HpTooltip({ point }: { point: HpPoint }) {
  return (
    <TooltipBox
      lines={[
        <div key="h">{pointHeading(point)}</div>,
        <div key="hp" className="text-emerald-400">HP: {point.hp}/{point.maxHp}</div>,
        point.damage > 0 && <div key="d" className="text-red-400">Damage: -{point.damage}</div>,
        point.healed > 0 && <div key="e" className="text-green-400">Healed: +{point.healed}</div>,
      ]}
    />
  );
}

function GoldTooltip({ point }: { point: GoldPoint }) {
  const extra: [number, string, string][] = [
    [point.gained, "Gained: +", "text-emerald-400"],
    [point.spent, "Spent: -", "text-red-400"],
    [point.lost, "Lost: -", "text-orange-400"],
    [point.stolen, "Stolen: -", "text-purple-400"],
  ];
  return (
    <TooltipBox
      lines={[
        <div key="h">{pointHeading(point)}</div>,
        <div key="g" className="text-amber-400">Gold: {point.gold}</div>,
        ...extra.filter(([n]) => n > 0).map(([n, label, cls]) => <div key={label} className={cls}>{label}{n}</div>),
      ]}
    />
  );
}

function RunChart<P extends HpPoint | GoldPoint>({ title, series, children, yDomainPad, yWidth, tooltip }: {
  title: string;
  series: ChartSeries<P>;
  children: ReactNode;
  yDomainPad: number;
  yWidth: number;
  tooltip: (p: P) => ReactNode;
}) {
  const [hovered, setHovered] = useState<MarkerKind | null>(null);
  if (series.points.length === 0) return null;
  return (
    <ChartCard title={title} actions={<Legend hovered={hovered} setHovered={setHovered} />} height={250}>
      <AreaChart data={series.points} syncId="run-charts" margin={{ left: 0, right: 10, top: 5, bottom: 0 }}>
        <CartesianGrid strokeDasharray="3 3" stroke="#374151" />
        <XAxis dataKey="x" type="number" domain={["dataMin", "dataMax"]} tick={false} axisLine={{ stroke: "#4b5563" }} />
        <YAxis domain={[0, `dataMax + ${yDomainPad}`]} width={yWidth} tick={{ fill: "#9ca3af", fontSize: 11 }} />
        {series.actBoundaries.map((x) => (
          <ReferenceLine key={`act-${x}`} x={x} stroke="#4b5563" strokeDasharray="4 4" />
        ))}
        {series.markers.map((m) => (
          <ReferenceLine key={`m-${m.x}`} x={m.x} stroke={MARKER_COLORS[m.kind]} strokeDasharray="2 4" strokeOpacity={markerOpacity(m.kind, hovered)} />
        ))}
        <Tooltip content={({ active, payload }) => (active && payload?.[0] ? tooltip(payload[0].payload as P) : null)} />
        {children}
      </AreaChart>
    </ChartCard>
  );
}

export function HpChart({ history }: { history: History }) {
  const { t } = useTranslation();
  const series = useMemo(() => hpSeries(history), [history]);
  return (
    <RunChart title={t("run_detail.hp_chart")} series={series} yDomainPad={5} yWidth={35} tooltip={(p) => <HpTooltip point={p} />}>
      <Area type="monotone" dataKey="maxHp" stroke="#4b5563" strokeWidth={1} fill="#374151" fillOpacity={0.3} dot={false} isAnimationActive={false} />
      <Area type="monotone" dataKey="hp" stroke="#34d399" strokeWidth={2} fill="#059669" fillOpacity={0.2} activeDot={{ r: 4, fill: "#34d399" }} isAnimationActive={false} />
    </RunChart>
  );
}

export function GoldChart({ history }: { history: History }) {
  const { t } = useTranslation();
  const series = useMemo(() => goldSeries(history), [history]);
  return (
    <RunChart title={t("run_detail.gold_chart")} series={series} yDomainPad={10} yWidth={40} tooltip={(p) => <GoldTooltip point={p} />}>
      <Area type="monotone" dataKey="gold" stroke="#fbbf24" strokeWidth={2} fill="#d97706" fillOpacity={0.15} activeDot={{ r: 4, fill: "#fbbf24" }} isAnimationActive={false} />
    </RunChart>
  );
}
