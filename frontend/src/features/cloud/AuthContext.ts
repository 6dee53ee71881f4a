import type { Session } from "@supabase/supabase-js";
import { createContext, useContext, type Dispatch, type SetStateAction } from "react";
import { cloudClient, type ServiceClient } from "./clients";
import type { UploadMode } from "./uploadRecord";

/** The signed-in user's row of "profiles"; every column comes along (the data export wants them all). */
export interface Profile {
  id: string;
  handle?: string | null;
  upload_mode?: UploadMode | null;
  onboarding_completed?: boolean | null;
  [column: string]: unknown;
}

export interface AuthContextValue {
  /** undefined while the stored sign-in is being looked up; null when signed out or without a service. */
  session: Session | null | undefined;
  profile: Profile | null;
  /** Replaces the profile in memory after the page changed the row itself. */
  setProfile: Dispatch<SetStateAction<Profile | null>>;
}

const SIGNED_OUT: AuthContextValue = { session: null, profile: null, setProfile: () => {} };

export const AuthContext = createContext<AuthContextValue>(SIGNED_OUT);

export function useAuth(): AuthContextValue {
  return useContext(AuthContext);
}

/**
 * The client the surrounding `AuthProvider` signs in with (the build's own
 * unless a test gave it another), so everything under it talks to one service.
 */
export const ServiceClientContext = createContext<ServiceClient | null>(cloudClient);

export function useServiceClient(): ServiceClient | null {
  return useContext(ServiceClientContext);
}
