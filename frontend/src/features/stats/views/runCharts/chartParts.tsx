import { Info } from "lucide-react";
import { useEffect, useRef, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { FilledText } from "../../../../i18n";
import { ChartCard, HoverTooltip } from "../../../../ui";
import { LineSwatch } from "../shared/LineSwatch";

/** The smoothed personal total: a thin pale line behind the figures. */
export const AVERAGE_LINE = { stroke: "#d1d5db", strokeOpacity: 0.4, strokeWidth: 1.5 } as const;

export function TooltipBox({ title, children }: { title?: ReactNode; children?: ReactNode }) {
  return (
    <div className="min-w-32 rounded border border-gray-700 bg-gray-900 px-2.5 py-1.5 text-xs text-gray-300 shadow-lg">
      {title !== undefined && <div className="mb-0.5 font-semibold text-gray-100">{title}</div>}
      {children}
    </div>
  );
}

/** One tooltip line: a coloured label, then the figures, with the colon and spacing the language writes between them. */
export function TooltipLine({ color, label, children }: { color?: string; label: string; children?: ReactNode }) {
  const { t } = useTranslation();
  return (
    <div className="whitespace-nowrap">
      <FilledText
        text={(name, value) => t("stats_run.label_value", { label: name, value })}
        nodes={[<span style={color ? { color } : undefined}>{label}</span>, <span className="tabular-nums text-gray-200">{children}</span>]}
      />
    </div>
  );
}

export interface Choice<T extends string | number> {
  value: T;
  label: string;
}

/** A row of mutually exclusive small buttons (bucket sizes, result choice). */
export function ChoiceButtons<T extends string | number>({ choices, value, onChange }: { choices: readonly Choice<T>[]; value: T; onChange: (next: T) => void }) {
  return (
    <div className="flex shrink-0 overflow-hidden rounded border border-gray-700 text-xs whitespace-nowrap" role="group">
      {choices.map((c) => (
        <button
          key={c.value}
          type="button"
          aria-pressed={c.value === value}
          onClick={() => onChange(c.value)}
          className={`px-2 py-0.5 transition-colors ${c.value === value ? "bg-gray-600 text-gray-100" : "bg-gray-800/60 text-gray-400 hover:text-gray-200"}`}
        >
          {c.label}
        </button>
      ))}
    </div>
  );
}

/** A small info icon that shows its notes on hover (or a tap). */
export function InfoButton({ label, children }: { label: string; children: ReactNode }) {
  return (
    <HoverTooltip
      content={<div className="max-w-72 rounded border border-gray-700 bg-gray-900 px-3 py-2 text-xs leading-relaxed text-gray-300 shadow-lg">{children}</div>}
    >
      <button type="button" aria-label={label} className="rounded p-0.5 text-gray-500 transition-colors hover:text-gray-200">
        <Info size={14} aria-hidden />
      </button>
    </HoverTooltip>
  );
}

export interface LegendItem {
  label: string;
  color: string;
  /** "bar" squares, "line" strokes, "dashed" for community lines, "faint" for community bars. */
  kind?: "bar" | "line" | "dashed" | "faint";
}

export function ChartLegend({ items }: { items: readonly LegendItem[] }) {
  return (
    <div className="flex flex-wrap justify-center gap-x-3 gap-y-1 pt-1 text-[11px] text-gray-400">
      {items.map((item) => (
        <span key={item.label} className="inline-flex items-center gap-1">
          <LegendMark {...item} />
          {item.label}
        </span>
      ))}
    </div>
  );
}

function LegendMark({ color, kind = "bar" }: LegendItem) {
  if (kind === "line" || kind === "dashed") return <LineSwatch color={color} dashed={kind === "dashed"} />;
  const faint = kind === "faint";
  return (
    <svg width="10" height="10" aria-hidden>
      <rect x="0.5" y="0.5" width="9" height="9" rx="1.5" fill={color} fillOpacity={faint ? 0.2 : 1} stroke={faint ? color : "none"} strokeOpacity={0.5} />
    </svg>
  );
}

/** Centred text standing in for a chart with nothing to draw. */
export function EmptyChart({ text, height }: { text: string; height: number }) {
  return (
    <div className="flex items-center justify-center text-sm text-gray-500" style={{ height }}>
      {text}
    </div>
  );
}

/**
 * The card of a chart with nothing to draw. Its choices stay, so a choice that
 * left nothing (a bucket size, a result) can be taken back.
 */
export function EmptyChartCard({ title, actions, text, height, className }: { title: string; actions?: ReactNode; text: string; height: number; className?: string }) {
  return (
    <ChartCard title={title} actions={actions} raw className={className}>
      <EmptyChart text={text} height={height} />
    </ChartCard>
  );
}

/** The content box of an element, following its resizes; 0 × 0 where nothing is laid out. */
export function useElementSize<T extends HTMLElement>() {
  const ref = useRef<T>(null);
  const [size, setSize] = useState({ width: 0, height: 0 });
  useEffect(() => {
    const el = ref.current;
    if (!el || typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(([entry]) => {
      if (!entry) return;
      const { width, height } = entry.contentRect;
      setSize((old) => (Math.abs(old.width - width) < 0.5 && Math.abs(old.height - height) < 0.5 ? old : { width, height }));
    });
    observer.observe(el);
    return () => observer.disconnect();
  }, []);
  return [ref, size] as const;
}
