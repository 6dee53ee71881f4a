import { createLogger } from "../app/logStore";

/**
 * Failures of calls to the hosted service, kept in the application log. The
 * frame's storage writes log here too (a value the storage refuses decides
 * what the service is asked again), so it sits below both.
 */
export const serviceLog = createLogger("Supabase");
