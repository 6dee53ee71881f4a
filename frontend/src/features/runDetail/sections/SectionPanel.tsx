import type { ReactNode } from "react";

/** The frame every list section shares: title at the left, a count at the right, then the rows. */
export function SectionPanel({ title, count, children }: { title: string; count?: string; children: ReactNode }) {
  return (
    <section className="rounded-xl border border-gray-700 bg-gray-800/40 p-4">
      <header className="mb-3 flex items-baseline justify-between">
        <h2 className="text-sm font-semibold uppercase tracking-wide text-gray-300">{title}</h2>
        {count && <span className="text-xs text-gray-500">{count}</span>}
      </header>
      {children}
    </section>
  );
}

/** Rows with thin separators. */
export const ROWS_CLASS = "divide-y divide-gray-700/60";
