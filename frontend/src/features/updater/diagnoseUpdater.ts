import { invoke } from "../../ipc";
import { IS_LINUX, UPDATE_SERVER_URL, updateTarget } from "./updaterConstants";
import { checkFailureMessage } from "./updaterFormat";
import type { UpdateHandle, UpdaterDiagnosis } from "./types";

export interface DiagnosisOptions {
  serverUrl?: string;
  isLinux?: boolean;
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
 * Asks the update endpoint directly for the running version, as the updater
 * plugin would, and then the plugin itself, so a failing check can be told
 * apart: endpoint unreachable, manifest refused, or the plugin at fault.
 * Changes no state. Rejects only when the running version cannot be read.
 */
export async function diagnoseUpdater(options: DiagnosisOptions = {}): Promise<UpdaterDiagnosis> {
  const serverUrl = options.serverUrl ?? UPDATE_SERVER_URL;
  const isLinux = options.isLinux ?? IS_LINUX;
  const doFetch = options.fetch ?? globalThis.fetch.bind(globalThis);

  const version = await invoke<string>("plugin:app|version");
  const results: string[] = [];
  let url: string;
  if (serverUrl) {
    url = `${serverUrl}/${updateTarget(isLinux)}/${version}`;
    results.push(await probeEndpoint(url, doFetch));
  } else {
    url = "?";
    results.push("Endpoint fetch error: this build has no update endpoint configured");
  }
  results.push(await probePlugin());
  return { url, results };
}
