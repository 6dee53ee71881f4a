import { communityClient, configuredServiceSettings, createCommunityClient, serviceClientsReady, type ServiceClient } from "../../cloud/clients";
import type { ServiceSettings } from "../../cloud/serviceSettings";

/** Where community figures come from: the anonymous client, and the address and key the paged reader posts with. */
export interface CommunityConnection {
  client: ServiceClient;
  url: string;
  key: string;
}

// The service library loads beside the first screen; community pages come later and wait for it.
await serviceClientsReady;

let current: CommunityConnection | null =
  communityClient && configuredServiceSettings ? { client: communityClient, ...configuredServiceSettings } : null;

/** The build's own service, or the one set last; null when there is none. */
export function communityConnection(): CommunityConnection | null {
  return current;
}

/**
 * Reads community figures from another service from now on (tests point this
 * at a local stand-in); null leaves the app without a service, as a build
 * without service settings is.
 */
export function setCommunityConnection(settings: ServiceSettings | null): void {
  current = settings ? { client: createCommunityClient(settings), ...settings } : null;
}
