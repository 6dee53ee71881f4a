import { Info } from "lucide-react";
import type { CSSProperties, ReactNode } from "react";
import { MISSING_FIGURE, useNumberFormat } from "../../../../i18n";
import { HoverTooltip } from "../../../../ui";
import { deviationTone, TONE_TEXT_CLASS } from "./sorting";

const ARROWS = { up: "↑", down: "↓", level: "" } as const;

/** Personal minus community: "—" without a community figure, else signed, with an arrow past ±1 point. */
export function DeviationCell({ value }: { value: number | null }) {
  const fmt = useNumberFormat();
  if (value === null || !Number.isFinite(value)) return <span className="text-gray-600">{MISSING_FIGURE}</span>;
  const tone = deviationTone(value);
  return (
    <span className={TONE_TEXT_CLASS[tone]}>
      {ARROWS[tone] && <span className="mr-0.5">{ARROWS[tone]}</span>}
      {fmt.signedPercent(value)}
    </span>
  );
}

/** A sub-row's difference to its base entry, in points: "(+2.1)". */
export function DifferenceNote({ value }: { value: number | null }) {
  const fmt = useNumberFormat();
  if (value === null || !Number.isFinite(value)) return null;
  return <span className={`ml-1 text-[10px] ${TONE_TEXT_CLASS[deviationTone(value)]}`}>({fmt.signedNumber(value, 1)})</span>;
}

/** A percentage, or "—" when there is none. */
export function PercentText({ value, className }: { value: number | null; className?: string }) {
  const fmt = useNumberFormat();
  return <span className={value === null ? "text-gray-600" : className}>{fmt.percent(value)}</span>;
}

/** A signed percentage, or "—" when there is none. */
export function SignedPercentText({ value, className }: { value: number | null; className?: string }) {
  const fmt = useNumberFormat();
  return <span className={value === null ? "text-gray-600" : className}>{fmt.signedPercent(value)}</span>;
}

/** A count. */
export function CountText({ value, className }: { value: number; className?: string }) {
  const fmt = useNumberFormat();
  return <span className={className}>{fmt.number(value)}</span>;
}

/**
 * An entity's picture and name; the name truncates in narrow cards and keeps the
 * full text as its hover title. `wrap` puts the entity's hover tooltip around it.
 */
export function NameCell({
  icon,
  name,
  className,
  style,
  badge,
  wrap,
}: {
  icon?: ReactNode;
  name: string;
  className?: string;
  style?: CSSProperties;
  badge?: ReactNode;
  wrap?: (children: ReactNode) => ReactNode;
}) {
  const body = (
    <span className="flex min-w-0 items-center gap-2">
      {icon}
      <span className={`truncate ${className ?? ""}`} style={style} title={name}>
        {name}
      </span>
      {badge}
    </span>
  );
  return <>{wrap ? wrap(body) : body}</>;
}

/**
 * An info icon that explains on hover. It sits inside sort buttons, so its own
 * click is stopped: a click here explains, it does not re-sort.
 */
export function InfoHint({ text, size = 12 }: { text: string; size?: number }) {
  return (
    <span className="inline-flex cursor-help text-gray-500 hover:text-gray-300" onClick={(e) => e.stopPropagation()} aria-label={text} role="img">
      <HoverTooltip
        content={
          <div className="max-w-72 rounded-md border border-gray-700 bg-gray-900 px-2.5 py-1.5 text-left text-xs font-normal normal-case whitespace-normal text-gray-200 shadow-xl">
            {text}
          </div>
        }
      >
        <Info size={size} aria-hidden="true" />
      </HoverTooltip>
    </span>
  );
}
