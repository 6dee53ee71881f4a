import { useSyncExternalStore } from "react";
import { onHeldValuesChange, valuesHeldInMemory } from "../../app/keptValues";
import { UNPROCESSED_UPLOADS_KEY, UPLOADED_RUNS_KEY } from "./uploadedRuns";

/** What of the account's state lives only in this page load, the storage having refused it. */
export interface UnkeptCloudValues {
  /** The sign-in: the next start is signed out. */
  signIn: boolean;
  /** The upload records: the next start sends the runs already uploaded again. */
  uploadRecords: boolean;
}

/** The library keeps the sign-in under "sb-" + the service's first host label + "-auth-token". */
const isSignInKey = (key: string) => key.startsWith("sb-") && key.endsWith("-auth-token");

export function unkeptCloudValues(held: ReadonlySet<string>): UnkeptCloudValues {
  return {
    signIn: [...held].some(isSignInKey),
    uploadRecords: held.has(UPLOADED_RUNS_KEY) || held.has(UNPROCESSED_UPLOADS_KEY),
  };
}

export function useUnkeptCloudValues(): UnkeptCloudValues {
  return unkeptCloudValues(useSyncExternalStore(onHeldValuesChange, valuesHeldInMemory));
}
