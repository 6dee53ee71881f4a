import { useEffect } from "react";
import { reportStartup } from "./startup";
import { useEnvironmentInfo } from "./useEnvironmentInfo";

function InfoRow({ label, value, testId }: { label: string; value: string | null; testId: string }) {
  return (
    <div className="flex items-center justify-between gap-8 border-t border-zorv-line py-3">
      <dt className="text-sm text-slate-400">{label}</dt>
      <dd data-testid={testId} className="font-mono text-sm text-slate-100">
        {value ?? "…"}
      </dd>
    </div>
  );
}

export function App() {
  const { platform, environment, errors } = useEnvironmentInfo();

  useEffect(() => {
    reportStartup();
  }, []);

  return (
    <main className="flex min-h-full items-center justify-center p-8">
      <section className="w-full max-w-sm rounded-2xl border border-zorv-line bg-zorv-panel p-8 shadow-2xl shadow-black/40">
        <header className="mb-6 flex items-center gap-4">
          <img src="/icon.png" alt="" className="h-14 w-14" />
          <div>
            <h1 className="bg-linear-to-r from-sky-400 to-zorv-accent bg-clip-text text-3xl font-bold tracking-tight text-transparent">
              Zorv
            </h1>
            <p className="text-sm text-slate-400">Slay the Spire 2 Analytics</p>
          </div>
        </header>
        <dl>
          <InfoRow label="Platform" value={platform} testId="platform" />
          <InfoRow label="Environment" value={environment} testId="environment" />
        </dl>
        {errors.map((message, i) => (
          <p key={i} role="alert" data-testid="error" className="mt-4 rounded-lg bg-red-500/10 px-3 py-2 text-sm text-red-300">
            {message}
          </p>
        ))}
      </section>
    </main>
  );
}
