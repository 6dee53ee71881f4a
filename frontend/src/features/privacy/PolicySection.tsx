import type { ReactNode } from "react";

/** One numbered block of the policy: a small title over its body text. */
export function PolicySection({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section>
      <h2 className="mb-2 text-sm font-semibold text-gray-200">{title}</h2>
      <div className="space-y-2 text-xs leading-relaxed text-gray-400">{children}</div>
    </section>
  );
}
