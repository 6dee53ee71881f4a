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

/** Throws with a message naming the setting when the address cannot be used. */
export function checkServiceUrl(url: string): void {
  let parsed: URL;
  try {
    parsed = new URL(url);
  } catch {
    throw new Error(`The service address "${url}" (VITE_ZORV_SERVICE_URL) is not a valid address`);
  }
  if (parsed.protocol !== "https:" && parsed.protocol !== "http:") {
    throw new Error(`The service address "${url}" (VITE_ZORV_SERVICE_URL) must start with https://`);
  }
}

/** Where the client library keeps the sign-in: "sb-" + the host's first label + "-auth-token". */
export function authStorageKey(url: string): string {
  return `sb-${new URL(url).hostname.split(".")[0]}-auth-token`;
}
