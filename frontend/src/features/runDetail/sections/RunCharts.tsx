import { useMemo, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { Area, AreaChart, CartesianGrid, ReferenceLine, Tooltip, XAxis, YAxis } from "recharts";
import { useNumberFormat } from "../../../i18n/numberFormat";
import { ChartCard } from "../../../ui";
import { mapNodeStyle } from "../mapNodeStyles";
import type { MapPoint } from "../types";
import { goldSeries, hpSeries, MARKER_COLORS, markerOpacity, pointHeading, type ChartSeries, type GoldPoint, type HpPoint, type MarkerKind } from "./chartPoints";

type History = readonly (readonly MapPoint[])[];
const KINDS: readonly MarkerKind[] = ["elite", "shop", "event", "rest"];
const LEGEND_KEYS: Readonly<Record<MarkerKind, string>> = {
  elite: "stats_run.label_elite",
  shop: "stats_run.label_shop",
  event: "stats_run.label_event",
  rest: "stats_run.label_rest",
};

function Legend({ hovered, setHovered }: { hovered: MarkerKind | null; setHovered: (k: MarkerKind | null) => void }) {
  const { t } = useTranslation();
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
          {t(LEGEND_KEYS[k])}
        </span>
      ))}
    </div>
  );
}

/** "Act II — Floor 3 (Elite)" in the interface language. */
export function useHeading(): (p: HpPoint | GoldPoint) => string {
  const { t } = useTranslation();
  return (p) => {
    if (p.actIndex === undefined) return pointHeading(p);
    const act = p.actIndex < 4 ? t(`common.act_${p.actIndex + 1}`) : t("stats_run.act_n", { n: p.actIndex + 1 });
    const style = mapNodeStyle(p.type);
    const heading = t("run_detail.tooltip_heading", { act, node: p.nodeIndex + 1 });
    return style ? t("stats_run.with_detail", { text: heading, detail: t(`encounter.${style.key}`) }) : heading;
  };
}

function TooltipBox({ lines }: { lines: ReactNode[] }) {
  return <div className="rounded border border-gray-700 bg-gray-900 px-2 py-1 text-xs text-gray-300">{lines}</div>;
}

function HpTooltip({ point }: { point: HpPoint }) {
  const { t } = useTranslation();
  const fmt = useNumberFormat();
  const heading = useHeading();
  return (
    <TooltipBox
      lines={[
        <div key="h">{heading(point)}</div>,
        <div key="hp" className="text-emerald-400">{t("run_detail.tooltip_hp", { hp: fmt.number(point.hp), max: fmt.number(point.maxHp) })}</div>,
        point.damage > 0 && <div key="d" className="text-red-400">{t("run_detail.tooltip_damage", { value: fmt.number(point.damage) })}</div>,
        point.healed > 0 && <div key="e" className="text-green-400">{t("run_detail.tooltip_healed", { value: fmt.number(point.healed) })}</div>,
      ]}
    />
  );
}

function GoldTooltip({ point }: { point: GoldPoint }) {
  const { t } = useTranslation();
  const fmt = useNumberFormat();
  const heading = useHeading();
  const extra: [number, string, string][] = [
    [point.gained, "run_detail.tooltip_gained", "text-emerald-400"],
    [point.spent, "run_detail.tooltip_spent", "text-red-400"],
    [point.lost, "run_detail.tooltip_lost", "text-orange-400"],
    [point.stolen, "run_detail.tooltip_stolen", "text-purple-400"],
  ];
  return (
    <TooltipBox
      lines={[
        <div key="h">{heading(point)}</div>,
        <div key="g" className="text-amber-400">{t("run_detail.tooltip_gold", { value: fmt.number(point.gold) })}</div>,
        ...extra.filter(([n]) => n > 0).map(([n, key, cls]) => <div key={key} className={cls}>{t(key, { value: fmt.number(n) })}</div>),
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
  const fmt = useNumberFormat();
  if (series.points.length === 0) return null;
  return (
    <ChartCard title={title} actions={<Legend hovered={hovered} setHovered={setHovered} />} height={250}>
      <AreaChart data={series.points} syncId="run-charts" margin={{ left: 0, right: 10, top: 5, bottom: 0 }}>
        <CartesianGrid strokeDasharray="3 3" stroke="#374151" />
        <XAxis dataKey="x" type="number" domain={["dataMin", "dataMax"]} tick={false} axisLine={{ stroke: "#4b5563" }} />
        <YAxis domain={[0, `dataMax + ${yDomainPad}`]} width={yWidth} tick={{ fill: "#9ca3af", fontSize: 11 }} tickFormatter={(v: number) => fmt.number(v)} />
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
