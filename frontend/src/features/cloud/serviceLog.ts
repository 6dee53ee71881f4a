import { createLogger } from "../../app/logStore";

/** Failures of calls to the hosted service, kept in the application log. */
export const serviceLog = createLogger("Supabase");
