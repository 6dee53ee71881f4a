import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { describeFailure, invoke } from "../ipc";
import type { AppConfig } from "./AppStateContext";
import { useEnvironmentInfo } from "./useEnvironmentInfo";

interface InitStatus {
  status: string;
  config?: AppConfig;
}

type Screen = { kind: "loading" } | { kind: "error"; message: string } | { kind: "choice"; status: string };

/**
 * Stands in for the first-run setup until that flow exists: asks `initialize`
 * and hands a ready configuration to the frame; any other answer leaves the
 * program unconfigured and says so.
 */
export function SetupPending({ onReady }: { onReady: (config: AppConfig) => void }) {
  const { t } = useTranslation();
  const [screen, setScreen] = useState<Screen>({ kind: "loading" });
  const { platform, environment } = useEnvironmentInfo();

  useEffect(() => {
    let live = true;
    invoke<InitStatus>("initialize").then(
      (answer) => {
        if (!live) return;
        if (answer.status === "ready" && answer.config) onReady(answer.config);
        else setScreen({ kind: "choice", status: answer.status });
      },
      (err: unknown) => live && setScreen({ kind: "error", message: describeFailure(err) }),
    );
    return () => {
      live = false;
    };
  }, [onReady]);

  return (
    <main className="flex h-screen flex-col items-center justify-center gap-4 bg-gray-900 p-8 text-gray-100" data-testid="setup-pending">
      <img src="/icon.png" alt="" className="h-16 w-16" />
      {screen.kind === "loading" && <p className="text-sm text-gray-400">{t("loader.initializing")}</p>}
      {screen.kind === "error" && (
        <div role="alert" className="max-w-md text-center">
          <h1 className="mb-2 text-lg font-semibold text-red-400">{t("loader.error_title")}</h1>
          <p className="text-sm text-gray-300">{screen.message}</p>
        </div>
      )}
      {screen.kind === "choice" && (
        <p className="max-w-md text-center text-sm text-gray-400" data-testid="not-configured">
          Not configured ({screen.status}): the first-run setup is not built yet.
        </p>
      )}
      <dl className="flex gap-6 text-xs text-gray-500">
        <div className="flex gap-1">
          <dt>Platform</dt>
          <dd data-testid="platform" className="font-mono text-gray-300">{platform ?? "…"}</dd>
        </div>
        <div className="flex gap-1">
          <dt>Environment</dt>
          <dd data-testid="environment" className="font-mono text-gray-300">{environment ?? "…"}</dd>
        </div>
      </dl>
    </main>
  );
}
