import type { SupabaseClient } from "@supabase/supabase-js";
import { useSyncExternalStore } from "react";
import { keepValue, readKeptValue, removeKeptValue } from "../../app/keptValues";
import { checkServiceUrl, readServiceSettings, type ServiceSettings } from "./serviceSettings";
import { serviceLog } from "../../lib/serviceLog";

export type ServiceClient = SupabaseClient;

type ServiceLibrary = typeof import("@supabase/supabase-js");

const buildSettings = readServiceSettings(import.meta.env.VITE_ZORV_SERVICE_URL, import.meta.env.VITE_ZORV_SERVICE_KEY);

let library: ServiceLibrary | null = null;

// Tests make clients against a stand-in right after importing this module, so
// they wait for the library here. The application never does (see below).
if (import.meta.env.MODE === "test") library = await import("@supabase/supabase-js");

function createClient(...args: Parameters<ServiceLibrary["createClient"]>): ServiceClient {
  if (!library) throw new Error("The service library has not loaded yet");
  return library.createClient(...args);
}

/**
 * Where the library keeps the sign-in: local storage, where the caches and the
 * client log give way to it. A sign-in the storage still refuses is held for
 * the page load, so the requests of this visit carry it (the library reads it
 * back before each one), and the page says it will not survive a restart.
 */
const signInStorage = {
  getItem: readKeptValue,
  setItem: keepValue,
  removeItem: removeKeptValue,
};

/**
 * The user's own connection: PKCE sign-in, the sign-in kept in local storage
 * (under an "sb-" key, so the storage backup mirrors it to disk), token refresh
 * and address detection left as the library has them.
 */
export function createCloudClient({ url, key }: ServiceSettings): ServiceClient {
  checkServiceUrl(url);
  return createClient(url, key, { auth: { flowType: "pkce", storage: signInStorage } });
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

/** The signed-in client; null when this build has none, and until the library has loaded. */
export let cloudClient: ServiceClient | null = null;

/** The anonymous client for community reads; null when this build has none, and until the library has loaded. */
export let communityClient: ServiceClient | null = null;

/** The address and key the clients were made with; null when this build has no clients, and until they are made. */
export let configuredServiceSettings: ServiceSettings | null = null;

/** True from the start of a build with service settings until its clients are made (or could not be). */
let loading = buildSettings !== null;
const arrivals = new Set<() => void>();

function makeClients(settings: ServiceSettings): void {
  try {
    cloudClient = createCloudClient(settings);
    communityClient = createCommunityClient(settings);
    configuredServiceSettings = settings;
  } catch (err) {
    // A misconfigured build still starts; it just has no account features.
    cloudClient = communityClient = configuredServiceSettings = null;
    serviceLog.error("Service client not created:", err instanceof Error ? err.message : String(err));
  }
}

function settle(): void {
  if (buildSettings && library) makeClients(buildSettings);
  loading = false;
  for (const arrived of arrivals) arrived();
}

async function loadClients(): Promise<void> {
  try {
    library = await import("@supabase/supabase-js");
  } catch (err) {
    serviceLog.error("Service library not loaded:", err instanceof Error ? err.message : String(err));
  }
  settle();
}

// The service library would add about a quarter to the first screen's script,
// and nothing that screen draws needs it: it loads beside the screen instead of
// before it. Until it is there the clients are null and the sign-in counts as being
// looked up (see `useBuildCloudClient`); a build without service settings
// never fetches it.
let ready: Promise<void>;
if (loading && !library) {
  ready = loadClients();
} else {
  settle();
  ready = Promise.resolve();
}

/** Settles once the clients exist, or once it is known that there are none. */
export const serviceClientsReady: Promise<void> = ready;

function onArrival(listener: () => void): () => void {
  arrivals.add(listener);
  return () => arrivals.delete(listener);
}

/** The build's signed-in client for components: undefined while it is still on its way, null when there is none. */
export function useBuildCloudClient(): ServiceClient | null | undefined {
  return useSyncExternalStore(onArrival, () => (loading ? undefined : cloudClient));
}
