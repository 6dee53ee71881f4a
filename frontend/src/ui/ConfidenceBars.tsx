import type { ReactNode } from "react";
import { HoverTooltip } from "./HoverTooltip";

export const CONFIDENCE_THRESHOLDS: readonly number[] = [5, 15, 50, 100];
export const CONFIDENCE_COLORS: readonly string[] = [
  "bg-gray-700",
  "bg-red-400",
  "bg-orange-400",
  "bg-yellow-400",
  "bg-emerald-400",
  "bg-sky-400",
];

/** How much a sample of `count` can be trusted: 0 for none, then one level per threshold reached. */
export function confidenceLevel(count: number, thresholds: readonly number[] = CONFIDENCE_THRESHOLDS): number {
  if (!(count >= 1)) return 0;
  let level = 1;
  thresholds.forEach((t, i) => {
    if (count >= t) level = Math.max(level, i + 2);
  });
  return Math.min(level, thresholds.length + 1);
}

const HEIGHTS = [20, 40, 60, 80, 100];

export function ConfidenceBars({
  count,
  thresholds = CONFIDENCE_THRESHOLDS,
  levelLabels,
  countLabel,
  colors = CONFIDENCE_COLORS,
  className = "",
}: {
  count: number;
  thresholds?: readonly number[];
  levelLabels?: readonly ReactNode[];
  countLabel?: ReactNode;
  colors?: readonly string[];
  className?: string;
}) {
  const level = confidenceLevel(count, thresholds);
  const bars = (
    <span className={`inline-flex h-3 items-end gap-px ${levelLabels || countLabel ? "cursor-help" : ""} ${className}`} data-level={level}>
      {HEIGHTS.map((h, i) => (
        <span key={i} className={`w-1 rounded-sm ${i < level ? colors[level] : colors[0]}`} style={{ height: `${h}%` }} />
      ))}
    </span>
  );
  if (!levelLabels && !countLabel) return bars;
  return (
    <HoverTooltip
      content={
        <div className="rounded bg-gray-900 px-2 py-1 text-xs text-gray-200 shadow-lg">
          {levelLabels?.[level] && <div>{levelLabels[level]}</div>}
          {countLabel && <div className="text-gray-400">{countLabel}</div>}
        </div>
      }
    >
      {bars}
    </HoverTooltip>
  );
}
