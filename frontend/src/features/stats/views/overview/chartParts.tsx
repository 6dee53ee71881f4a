import type { ReactNode } from "react";

/** Axis and grid styling shared by the overview charts, matching the app's dark cards. */
export const AXIS_TICK = { fill: "#9ca3af", fontSize: 11 } as const;
export const AXIS_LINE = { stroke: "#4b5563" } as const;
export const GRID_STROKE = "#374151";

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
  const swatch = (
    <svg width="14" height="6" aria-hidden className="shrink-0">
      <line x1="0" y1="3" x2="14" y2="3" stroke={color} strokeWidth="2" strokeDasharray={dashed ? "4 2" : undefined} />
    </svg>
  );
  const body = (
    <>
      {swatch}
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

/** The set of hidden series keys with a toggle, for clickable legends. */
export function toggleHidden(hidden: ReadonlySet<string>, key: string): Set<string> {
  const next = new Set(hidden);
  if (next.has(key)) next.delete(key);
  else next.add(key);
  return next;
}
