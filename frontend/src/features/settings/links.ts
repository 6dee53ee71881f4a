import { COMMUNITY_CHAT_URL } from "../../app/sidebar/navItems";

/** Where the about section's links lead. */
export const GAME_MAKER_URL = "https://www.megacrit.com/";
export const GAME_PAGE_URL = "https://www.megacrit.com/games/#slay-the-spire-2";
export const GAME_STORE_URL = "https://store.steampowered.com/app/2868840/Slay_the_Spire_2/";
export const GAME_DATA_SITE_URL: string = import.meta.env.VITE_ZORV_GAME_DATA_SITE_URL ?? "https://spire-codex.com";
export const GAME_FORUM_URL = "https://www.reddit.com/r/slaythespire/";

const env = (value: string | undefined) => value ?? "";

/**
 * The developer's own profiles are set when the application is packaged; a
 * profile left unset is simply not shown.
 */
export const DEVELOPER_LINKS: readonly { title: string; url: string }[] = [
  { title: "GitHub", url: env(import.meta.env.VITE_ZORV_DEV_GITHUB_URL) },
  { title: "Bluesky", url: env(import.meta.env.VITE_ZORV_DEV_BLUESKY_URL) },
  { title: "Twitch", url: env(import.meta.env.VITE_ZORV_DEV_TWITCH_URL) },
  { title: "YouTube", url: env(import.meta.env.VITE_ZORV_DEV_YOUTUBE_URL) },
  { title: "Ko-fi", url: env(import.meta.env.VITE_ZORV_DEV_KOFI_URL) },
  { title: "Discord", url: COMMUNITY_CHAT_URL },
];

export const DEVELOPER_CODE_PROFILE_URL = DEVELOPER_LINKS[0]!.url;
