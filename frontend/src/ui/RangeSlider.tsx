import * as Slider from "@radix-ui/react-slider";
import { useEffect, useRef, useState, type ReactNode } from "react";
import { FilterField } from "./filters";

const REPORT_DELAY_MS = 250;

type Bound = string | number | null | undefined;

function toNumber(bound: Bound, fallback: number): number {
  if (bound === null || bound === undefined || bound === "") return fallback;
  const n = Number(bound);
  return Number.isFinite(n) ? n : fallback;
}

/** What the owner hears: both ends as texts, or both null when the whole range is selected. */
export function rangeReport(low: number, high: number, first: number, last: number): [string | null, string | null] {
  return low <= first && high >= last ? [null, null] : [String(low), String(high)];
}

export function RangeSlider({
  label,
  min,
  max,
  onChange,
  values,
  thumbLabels,
}: {
  label?: ReactNode;
  /** What a screen reader calls the lower and the upper thumb, in the interface language. */
  thumbLabels: readonly [low: string, high: string];
  min?: Bound;
  max?: Bound;
  onChange: (low: string | null, high: string | null) => void;
  values: readonly number[];
}) {
  const first = values[0] ?? 0;
  const last = values[values.length - 1] ?? first;
  const [range, setRange] = useState<[number, number]>([toNumber(min, first), toNumber(max, last)]);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  // The range last reported on a commit. A key step commits before it announces the
  // change, so without this the same range would be reported again 250 ms later and the
  // owner would reload for nothing.
  const committed = useRef<string | null>(null);

  useEffect(() => {
    committed.current = null;
    setRange([toNumber(min, first), toNumber(max, last)]);
  }, [min, max, first, last]);
  useEffect(() => () => clearTimeout(timer.current), []);

  const report = (r: number[]) => {
    clearTimeout(timer.current);
    committed.current = String(r);
    onChange(...rangeReport(r[0] ?? first, r[1] ?? last, first, last));
  };

  // One level leaves nothing to choose, and a slider from a value to itself has no width to place thumbs on.
  if (first === last) {
    return (
      <FilterField label={label}>
        <span className="inline-flex h-8 items-center text-xs text-gray-300 tabular-nums" data-testid="range-single">
          {first}
        </span>
      </FilterField>
    );
  }

  return (
    <FilterField label={label}>
      <Slider.Root
        data-testid="range-slider"
        className="relative flex h-8 w-36 touch-none select-none items-center"
        min={first}
        max={last}
        step={1}
        value={range}
        minStepsBetweenThumbs={0}
        onValueChange={(r) => {
          setRange([r[0] ?? first, r[1] ?? last]);
          clearTimeout(timer.current);
          if (String(r) === committed.current) return;
          timer.current = setTimeout(() => report(r), REPORT_DELAY_MS);
        }}
        onValueCommit={report}
      >
        <Slider.Track className="relative h-1 grow rounded-full bg-gray-700">
          <Slider.Range className="absolute h-full rounded-full bg-emerald-500" />
        </Slider.Track>
        {range.map((v, i) => (
          <Slider.Thumb key={i} className="relative block h-3 w-3 rounded-full bg-gray-100 focus:outline-none" aria-label={thumbLabels[i === 0 ? 0 : 1]}>
            <span className="absolute -top-4 left-1/2 -translate-x-1/2 text-[10px] text-gray-300 tabular-nums">{v}</span>
          </Slider.Thumb>
        ))}
      </Slider.Root>
    </FilterField>
  );
}
