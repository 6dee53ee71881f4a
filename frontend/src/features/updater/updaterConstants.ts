/**
 * Where the update flow sends the user outside the application. The addresses
 * are set when the application is packaged (Vite environment); left unset,
 * whatever needs them stays hidden. The update endpoint itself is the
 * backend's alone (see diagnoseUpdater).
 */

const setting = (value: string | undefined): string => (value ?? "").trim();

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
