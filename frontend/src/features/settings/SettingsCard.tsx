import type { ReactNode } from "react";

/** One section of the settings page: a bordered card under a small upper-case title. */
export function SettingsCard({ title, description, children, testId }: { title: string; description?: string; children: ReactNode; testId?: string }) {
  return (
    <section className="rounded-lg border border-gray-700 bg-gray-800 p-5" data-testid={testId}>
      <h2 className="mb-1 text-xs font-semibold tracking-wider text-gray-400 uppercase">{title}</h2>
      {description && <p className="mb-3 text-sm text-gray-400">{description}</p>}
      {children}
    </section>
  );
}

export function ExternalLink({ href, children, className = "text-emerald-400 hover:underline" }: { href: string; children?: ReactNode; className?: string }) {
  return (
    <a href={href} target="_blank" rel="noopener noreferrer" className={className}>
      {children}
    </a>
  );
}

export const mono = <span className="font-mono text-gray-200" />;
