import type { ReactNode } from "react";
import type { NumberFormatter } from "../../../../i18n";
import { AXIS_TICK } from "../shared/chartLook";
import { COMMUNITY_LINE } from "../shared/colors";
import { LineSwatch } from "../shared/LineSwatch";

/** The dashed guide under the pointer on the line and area charts. */
export const LINE_CURSOR = { stroke: "#6b7280", strokeDasharray: "3 3" } as const;

/** The community's win rate over the player's figures: its grey dash, bridging levels or days it has no runs for. */
export const COMMUNITY_RATE_LINE = { ...COMMUNITY_LINE, strokeWidth: 2, dot: false, connectNulls: true, isAnimationActive: false } as const;

/** The props of a win-rate axis: whole percent, since the tooltips give the decimal. */
export function rateAxis(fmt: NumberFormatter) {
  return { interval: 0, width: 44, tick: AXIS_TICK, axisLine: false, tickLine: false, tickFormatter: (v: number) => fmt.percent(v, 0) } as const;
}

export function TooltipBox({ title, children }: { title?: ReactNode; children?: ReactNode }) {
  return (
    <div className="min-w-32 rounded-md border border-gray-700 bg-gray-900/95 px-2.5 py-1.5 text-xs text-gray-300 shadow-lg">
      {title !== undefined && <div className="mb-1 font-semibold text-gray-100">{title}</div>}
      {children}
    </div>
  );
}

/** A label and its value on one tooltip line, the value in tabular digits. */
export function TooltipRow({ label, value, color }: { label: ReactNode; value: ReactNode; color?: string }) {
  return (
    <div className="flex items-baseline justify-between gap-3">
      <span className="flex items-center gap-1.5">
        {color && <span className="inline-block h-2 w-2 shrink-0 rounded-full" style={{ backgroundColor: color }} />}
        {label}
      </span>
      <span className="tabular-nums text-gray-100">{value}</span>
    </div>
  );
}

export interface Choice<T extends string> {
  value: T;
  label: string;
}

/** A small segmented control: exactly one of the choices is on. */
export function ChoiceButtons<T extends string>({
  choices,
  value,
  onChange,
}: {
  choices: readonly Choice<T>[];
  value: T;
  onChange: (value: T) => void;
}) {
  return (
    <div className="flex overflow-hidden rounded-md border border-gray-700" role="group">
      {choices.map((c) => (
        <ToggleTextButton key={c.value} active={c.value === value} onClick={() => onChange(c.value)}>
          {c.label}
        </ToggleTextButton>
      ))}
    </div>
  );
}

export function ToggleTextButton({
  active,
  onClick,
  children,
  bordered = false,
}: {
  active: boolean;
  onClick: () => void;
  children: ReactNode;
  bordered?: boolean;
}) {
  return (
    <button
      type="button"
      aria-pressed={active}
      onClick={onClick}
      className={`px-2 py-0.5 text-xs whitespace-nowrap transition-colors ${bordered ? "rounded-md border border-gray-700" : ""} ${
        active ? "bg-gray-700 text-gray-100" : "text-gray-400 hover:bg-gray-700/50 hover:text-gray-200"
      }`}
    >
      {children}
    </button>
  );
}

/** A legend entry that hides or shows its series; a struck-through, faded entry is hidden. */
export function LegendButton({
  label,
  color,
  dashed = false,
  hidden = false,
  onClick,
}: {
  label: ReactNode;
  color: string;
  dashed?: boolean;
  hidden?: boolean;
  onClick?: () => void;
}) {
  const body = (
    <>
      <LineSwatch color={color} dashed={dashed} className="shrink-0" />
      <span className={hidden ? "line-through" : undefined}>{label}</span>
    </>
  );
  const className = `inline-flex items-center gap-1 text-xs whitespace-nowrap ${hidden ? "text-gray-600" : "text-gray-300"}`;
  if (!onClick) return <span className={className}>{body}</span>;
  return (
    <button type="button" aria-pressed={!hidden} onClick={onClick} className={`${className} rounded px-1 hover:bg-gray-700/50`}>
      {body}
    </button>
  );
}
