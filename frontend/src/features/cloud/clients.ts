import type { SupabaseClient } from "@supabase/supabase-js";
import { checkServiceUrl, readServiceSettings, type ServiceSettings } from "./serviceSettings";
import { serviceLog } from "./serviceLog";

export type ServiceClient = SupabaseClient;

const buildSettings = readServiceSettings(import.meta.env.VITE_ZORV_SERVICE_URL, import.meta.env.VITE_ZORV_SERVICE_KEY);

// The service library is about a fifth of the start-up script: a build without
// service settings never fetches it. Tests make clients against a stand-in, so
// they always have it.
const { createClient } =
  buildSettings || import.meta.env.MODE === "test"
    ? await import("@supabase/supabase-js")
    : {
        createClient: (): never => {
          throw new Error("This build has no service settings");
        },
      };

/**
 * The user's own connection: PKCE sign-in, the sign-in kept in local storage
 * (under an "sb-" key, so the storage backup mirrors it to disk), token refresh
 * and address detection left as the library has them.
 */
export function createCloudClient({ url, key }: ServiceSettings): ServiceClient {
  checkServiceUrl(url);
  return createClient(url, key, { auth: { flowType: "pkce" } });
}

/**
 * An anonymous connection for community figures: it must never pick up or
 * store the user's sign-in, so it keeps nothing and refreshes nothing. Its own
 * storage key keeps it apart from the signed-in client's.
 */
export function createCommunityClient({ url, key }: ServiceSettings): ServiceClient {
  checkServiceUrl(url);
  return createClient(url, key, {
    auth: {
      persistSession: false,
      autoRefreshToken: false,
      detectSessionInUrl: false,
      storageKey: "zorv-community-client",
    },
  });
}

interface ConfiguredClients {
  cloud: ServiceClient | null;
  community: ServiceClient | null;
  settings: ServiceSettings | null;
}

function createConfiguredClients(): ConfiguredClients {
  const settings = buildSettings;
  if (!settings) return { cloud: null, community: null, settings: null };
  try {
    return { cloud: createCloudClient(settings), community: createCommunityClient(settings), settings };
  } catch (err) {
    // A misconfigured build still starts; it just has no account features.
    serviceLog.error("Service client not created:", err instanceof Error ? err.message : String(err));
    return { cloud: null, community: null, settings: null };
  }
}

const configured = createConfiguredClients();

/** The address and key the clients were made with; null when this build has no clients. */
export const configuredServiceSettings: ServiceSettings | null = configured.settings;

/** The signed-in client; null when this build has no service settings. */
export const cloudClient: ServiceClient | null = configured.cloud;

/** The anonymous client for community reads; null when this build has no service settings. */
export const communityClient: ServiceClient | null = configured.community;
