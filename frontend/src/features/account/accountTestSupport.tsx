// Rendering of the account screens against the service stand-in, with a fake backend for the commands they call.
import { render } from "@testing-library/react";
import type { ReactNode } from "react";
import { I18nextProvider } from "react-i18next";
import { i18n } from "../../i18n";
import { createFakeTransport, setTransport, type FakeHandler, type FakeTransport } from "../../ipc";
import { AuthProvider, type ServiceClient } from "../cloud";
import { rawRun, runSummary } from "../cloud/cloudTestSupport";

export function renderWithService(client: ServiceClient | null, ui: ReactNode) {
  return render(
    <I18nextProvider i18n={i18n}>
      <AuthProvider client={client}>{ui}</AuthProvider>
    </I18nextProvider>,
  );
}

/** A backend holding local runs with these keys, plus any further commands a test needs. */
export function backendWithRuns(keys: number[], extra: Record<string, FakeHandler> = {}): FakeTransport {
  const runs = keys.map((k) => runSummary(k));
  const find = (args: Record<string, unknown>) => {
    const run = runs.find((r) => r.timestamp === args.timestamp);
    if (!run) throw `Run not found: ${String(args.timestamp)}`;
    return run;
  };
  const fake = createFakeTransport({
    get_all_runs: () => runs,
    get_run_detail: (args) => ({ summary: find(args), players: [], map_point_history: [] }),
    get_raw_run_data: (args) => rawRun(find(args).timestamp),
    ...extra,
  });
  setTransport(fake);
  return fake;
}
