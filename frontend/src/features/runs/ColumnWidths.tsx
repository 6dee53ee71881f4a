import { useLayoutEffect, useRef, type ReactNode } from "react";
import type { ColumnKey } from "./runTable";

/** The narrowest a column's cells can wrap to and the width they take on one line, in CSS pixels. */
export interface ColumnWidth {
  min: number;
  max: number;
}

export type ColumnWidths = Partial<Record<ColumnKey, ColumnWidth>>;

// Table layout works in 1/64 px; rounding up keeps a stand-in never narrower than what it stands for.
const up = (px: number) => Math.ceil(px * 64) / 64;

/**
 * Lays out the given cells of every column off the page, reports how wide each column's
 * cells are and is then dropped by its owner, in the same frame: nothing of it is ever
 * painted or seen by anything reading the page.
 */
export function WidthProbe({
  columns,
  onMeasured,
}: {
  columns: readonly { key: ColumnKey; nowrap: boolean; cells: ReactNode[] }[];
  onMeasured: (widths: ColumnWidths) => void;
}) {
  const box = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    // Every column at one width per pass: two layouts in all, not two a column.
    const boxes = [...(box.current?.children ?? [])] as HTMLElement[];
    const pass = (width: string) => {
      for (const el of boxes) el.style.width = width;
      return boxes.map((el) => el.getBoundingClientRect().width);
    };
    const max = pass("max-content");
    const min = pass("min-content");
    const widths: ColumnWidths = {};
    boxes.forEach((el, i) => {
      const narrowest = min[i] ?? 0;
      widths[el.dataset.column as ColumnKey] = { min: up(narrowest), max: up(Math.max(narrowest, max[i] ?? 0)) };
    });
    onMeasured(widths);
  });
  return (
    <div ref={box} aria-hidden="true" className="pointer-events-none invisible absolute top-0 left-0 h-0 overflow-hidden text-sm">
      {columns.map((c) => (
        <div key={c.key} data-column={c.key}>
          {c.cells.map((content, i) => (
            <div key={i} className={c.nowrap ? "whitespace-nowrap" : undefined}>
              {content}
            </div>
          ))}
        </div>
      ))}
    </div>
  );
}

/**
 * Blocks that wrap to `min` and lie on one line at `max`: in a table cell they ask the
 * column for exactly what the widest of its real cells would.
 */
function Stretch({ min, max }: ColumnWidth) {
  const pieces: number[] = [];
  if (min <= 0) {
    pieces.push(max);
  } else {
    let left = max;
    while (left > min) {
      pieces.push(min);
      left -= min;
    }
    pieces.push(left);
  }
  return (
    <div className="flex flex-wrap">
      {pieces.map((width, i) => (
        <div key={i} style={{ flex: "none", width, height: 0 }} />
      ))}
    </div>
  );
}

/**
 * A row of no height whose cells stand for the widest cell of each column over every
 * run, so the columns keep one width whichever rows are drawn. It holds no text, label
 * or test id of the rows it stands for.
 */
export function WidthRow({ columns, widths }: { columns: readonly { key: ColumnKey; className: string }[]; widths: ColumnWidths }) {
  return (
    <tr aria-hidden="true" className="invisible">
      {columns.map((c) => {
        const width = widths[c.key];
        return (
          <td key={c.key} className={`${c.className} py-0`}>
            {width && <Stretch {...width} />}
          </td>
        );
      })}
    </tr>
  );
}
