export type HpBarSize = "compact" | "sm" | "md" | "inline";

interface SizeStyle {
  bar: string | null;
  text: string;
  color: string;
}

export const HP_BAR_SIZES: Readonly<Record<HpBarSize, SizeStyle>> = {
  compact: { bar: "w-8 h-1.5", text: "text-xs", color: "text-gray-400" },
  sm: { bar: "w-16 h-2", text: "text-xs", color: "text-gray-400" },
  md: { bar: "w-24 h-2.5", text: "text-sm font-medium", color: "text-gray-300" },
  inline: { bar: null, text: "text-xs", color: "text-gray-400" },
};

/** The fill's width in whole percent and its colour class; dead is red whatever the maximum. */
export function hpBarFill(current: number, max: number): { percent: number; color: string } {
  const ratio = max > 0 ? current / max : 0;
  const percent = Math.round(ratio * 100);
  if (current === 0) return { percent, color: "bg-red-500" };
  return { percent, color: ratio > 0.6 ? "bg-emerald-500" : ratio > 0.3 ? "bg-yellow-500" : "bg-red-500" };
}

export function HpBar({ current, max, size = "sm" }: { current: number; max: number; size?: HpBarSize | string }) {
  const style = HP_BAR_SIZES[size as HpBarSize] ?? HP_BAR_SIZES.sm;
  const { percent, color } = hpBarFill(current, max);
  return (
    <span className="inline-flex items-center gap-1.5">
      {style.bar && (
        <span className={`${style.bar} overflow-hidden rounded-full bg-gray-700`} data-testid="hp-track">
          <span className={`block h-full ${color}`} style={{ width: `${percent}%` }} data-testid="hp-fill" />
        </span>
      )}
      <span className={`${style.text} tabular-nums ${current === 0 ? "text-red-400" : style.color}`}>
        {current}/{max}
      </span>
    </span>
  );
}
