/**
 * The hosted service is configured when the frontend is built. Either value
 * left empty means this build has no service: no client exists and every
 * account feature behaves as signed out.
 */
export interface ServiceSettings {
  /** The service's base address, e.g. "https://<project>.<vendor-domain>". */
  url: string;
  /** The publishable client key; it is public and travels with every request. */
  key: string;
}

export function readServiceSettings(url: string | undefined, key: string | undefined): ServiceSettings | null {
  const cleanUrl = (url ?? "").trim();
  const cleanKey = (key ?? "").trim();
  if (cleanUrl === "" || cleanKey === "") return null;
  return { url: cleanUrl, key: cleanKey };
}

/** Hosts for which plain HTTP stays on this machine: a local service run for development or tests. */
const LOOPBACK_HOSTS = new Set(["127.0.0.1", "localhost", "[::1]"]);

/**
 * Throws with a message naming the setting when the address cannot be used.
 * The sign-in tokens travel with every request, so only HTTPS is accepted,
 * except for a service on this machine, where nothing crosses the network.
 */
export function checkServiceUrl(url: string): void {
  let parsed: URL;
  try {
    parsed = new URL(url);
  } catch {
    throw new Error(`The service address "${url}" (VITE_ZORV_SERVICE_URL) is not a valid address`);
  }
  if (parsed.protocol === "https:") return;
  if (parsed.protocol === "http:" && LOOPBACK_HOSTS.has(parsed.hostname)) return;
  throw new Error(
    `The service address "${url}" (VITE_ZORV_SERVICE_URL) must start with https:// (http:// is accepted only for 127.0.0.1 or localhost)`,
  );
}
