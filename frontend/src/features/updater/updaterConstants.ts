/**
 * Where the update flow reaches outside the application. The hosts are set
 * when the application is packaged (Vite environment); left unset, whatever
 * needs them stays hidden or does nothing.
 */

const setting = (value: string | undefined): string => (value ?? "").trim();

/**
 * The update endpoint's base address, "https://<host>/update", from the same
 * host the updater plugin is configured with. A scheme or trailing slash given
 * with the host is tolerated.
 */
export function updateServerUrl(host: string): string {
  const bare = host
    .trim()
    .replace(/^https?:\/\//i, "")
    .replace(/\/+$/, "");
  return bare ? `https://${bare}/update` : "";
}

export const UPDATE_SERVER_URL: string = updateServerUrl(setting(import.meta.env.VITE_ZORV_UPDATE_HOST));

/** The product's website; its "#download" section offers the installers. */
export const WEBSITE_URL: string = setting(import.meta.env.VITE_ZORV_WEBSITE_URL);

export const MANUAL_DOWNLOAD_URL: string = WEBSITE_URL ? `${WEBSITE_URL}#download` : "";

/** The application's page on the mod-hosting site. */
export const MOD_PAGE_URL: string = setting(import.meta.env.VITE_ZORV_MOD_PAGE_URL);

/**
 * A build distributed through the mod-hosting site updates through that site,
 * so it neither checks nor offers updates itself. This build is not one.
 */
export const MOD_SITE_BUILD = false;

export function isLinuxPlatform(platform: string | null | undefined): boolean {
  return (platform ?? "").toLowerCase().startsWith("linux");
}

export const IS_LINUX: boolean = isLinuxPlatform(typeof navigator === "undefined" ? undefined : navigator.platform);

/** The updater's name for the platform an update is built for. */
export function updateTarget(isLinux: boolean): string {
  return isLinux ? "linux-x86_64" : "windows-x86_64";
}
