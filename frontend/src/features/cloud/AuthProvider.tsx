import type { Session } from "@supabase/supabase-js";
import { useEffect, useMemo, useState, type ReactNode } from "react";
import { AuthContext, ServiceClientContext, type AuthContextValue, type Profile } from "./AuthContext";
import { useBuildCloudClient, type ServiceClient } from "./clients";
import { serviceLog } from "../../lib/serviceLog";

async function loadProfile(client: ServiceClient, userId: string): Promise<Profile | null> {
  const { data, error } = await client.from("profiles").select("*").eq("id", userId).maybeSingle();
  if (error) {
    serviceLog.error("Profile load failed:", error.message);
    return null;
  }
  if (!data) {
    serviceLog.error("Profile load failed: the signed-in user has no profile row");
    return null;
  }
  return data as Profile;
}

export interface AuthProviderProps {
  children: ReactNode;
  /** The service to sign in with; the build's own client unless a test passes another. */
  client?: ServiceClient | null;
}

/** Holds the sign-in and the signed-in user's profile for the whole application. */
export function AuthProvider({ children, client: given }: AuthProviderProps) {
  // The build's client comes after the first screen; until then the sign-in is still being looked up.
  const built = useBuildCloudClient();
  const client = given === undefined ? built : given;
  const [session, setSession] = useState<Session | null | undefined>(client === null ? null : undefined);
  const [profile, setProfile] = useState<Profile | null>(null);

  useEffect(() => {
    if (client === undefined) return;
    if (!client) {
      setSession(null);
      return;
    }
    let live = true;
    client.auth.getSession().then(
      ({ data, error }) => {
        if (error) serviceLog.error("Stored sign-in could not be read:", error.message);
        if (live) setSession(data.session);
      },
      (err: unknown) => {
        serviceLog.error("Stored sign-in could not be read:", String(err));
        if (live) setSession(null);
      },
    );
    // The library's callback must stay synchronous: it runs while the library holds its lock.
    const { data } = client.auth.onAuthStateChange((_event, next) => {
      if (!live) return;
      setSession(next);
      if (!next) setProfile(null);
    });
    return () => {
      live = false;
      data.subscription.unsubscribe();
    };
  }, [client]);

  // Keyed on the user, not the session: a token refresh brings a new session object for the same user.
  const userId = session?.user.id ?? null;
  useEffect(() => {
    if (!client || userId === null) {
      setProfile(null);
      return;
    }
    let live = true;
    void loadProfile(client, userId).then(async (row) => {
      if (!live) return;
      if (row) {
        setProfile(row);
        return;
      }
      // Every account feature needs the profile, so a sign-in without one is ended rather than kept half-working.
      const { error } = await client.auth.signOut();
      if (error) {
        // Unreachable service: drop the sign-in for this session only; the next start tries again.
        serviceLog.error("Sign-out after a failed profile load failed:", error.message);
        if (live) setSession(null);
      }
    });
    return () => {
      live = false;
    };
  }, [client, userId]);

  const value = useMemo<AuthContextValue>(() => ({ session, profile, setProfile }), [session, profile]);
  return (
    <ServiceClientContext.Provider value={client ?? null}>
      <AuthContext.Provider value={value}>{children}</AuthContext.Provider>
    </ServiceClientContext.Provider>
  );
}
