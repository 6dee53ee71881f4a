import { invoke } from "../../ipc";
import { checkFailureMessage } from "./updaterFormat";
import type { UpdateHandle, UpdaterDiagnosis } from "./types";

export interface DiagnosisOptions {
  fetch?: typeof fetch;
}

const BODY_PREVIEW = 200;

async function probeEndpoint(url: string, doFetch: typeof fetch): Promise<string> {
  try {
    const res = await doFetch(url, { method: "GET" });
    const head = `Endpoint: ${res.status} ${res.statusText}`;
    if (!res.ok) return head;
    const body = await res.text();
    return `${head} — body: ${body.slice(0, BODY_PREVIEW)}`;
  } catch (err) {
    return `Endpoint fetch error: ${err instanceof Error ? err.message : String(err)}`;
  }
}

async function probePlugin(): Promise<string> {
  try {
    const update = await invoke<UpdateHandle | null>("plugin:updater|check");
    return update ? `Plugin check(): update available → ${update.version}` : "Plugin check(): up to date (null)";
  } catch (err) {
    return `Plugin check() error: ${checkFailureMessage(err)}`;
  }
}

/**
 * Asks the update endpoint directly, at the address the updater itself asks (the
 * backend fills the configured endpoint with the platform and the running version),
 * and then the plugin, so a failing check can be told apart: endpoint unreachable,
 * manifest refused, or the plugin at fault. Changes no state. Rejects only when the
 * address cannot be read.
 */
export async function diagnoseUpdater(options: DiagnosisOptions = {}): Promise<UpdaterDiagnosis> {
  const doFetch = options.fetch ?? globalThis.fetch.bind(globalThis);
  const endpoint = await invoke<string>("get_update_endpoint");
  const results: string[] = [];
  if (endpoint) results.push(await probeEndpoint(endpoint, doFetch));
  else results.push("Endpoint fetch error: this build has no update endpoint configured");
  results.push(await probePlugin());
  return { url: endpoint || "?", results };
}
