import { act, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { getLogs } from "../../app/logStore";
import { useAuth } from "./AuthContext";
import { AuthProvider } from "./AuthProvider";
import type { ServiceClient } from "./clients";
import {
  addUserWithProfile,
  disposeClients,
  newClient,
  PASSWORD,
  signIn,
  useServiceStandIn,
  type ServiceStandIn,
} from "./cloudTestSupport";

function Probe() {
  const { session, profile } = useAuth();
  const text =
    session === undefined
      ? "pending"
      : session === null
        ? "signed out"
        : `${session.user.email} as ${String(profile?.handle ?? "(no profile)")} mode ${String(profile?.upload_mode)}`;
  return <div data-testid="auth">{text}</div>;
}

const shown = () => screen.getByTestId("auth").textContent;

const service = useServiceStandIn();
let standIn: ServiceStandIn;
beforeAll(() => {
  standIn = service();
});
afterEach(() => disposeClients());

/** Signs in the way an earlier start of the app did, then gives the client a fresh start would make. */
async function restartedAfterSignIn(email: string): Promise<ServiceClient> {
  await signIn(standIn, email);
  await disposeClients();
  standIn.requests.length = 0;
  return newClient(standIn);
}

const profileReads = () => standIn.requests.filter((r) => r.method === "GET" && r.path === "/rest/v1/profiles");

describe("AuthProvider", () => {
  it("restores the stored sign-in and loads that user's profile row", async () => {
    const id = addUserWithProfile(standIn, "restore@example.com", { handle: "Restorer", upload_mode: "anonymous" });
    const client = await restartedAfterSignIn("restore@example.com");
    expect(Object.keys(localStorage)).toContain("sb-127-auth-token");

    render(
      <AuthProvider client={client}>
        <Probe />
      </AuthProvider>,
    );
    expect(shown()).toBe("pending");
    await waitFor(() => expect(shown()).toBe("restore@example.com as Restorer mode anonymous"));
    expect(profileReads().map((r) => r.query)).toEqual([`?select=*&id=eq.${id}`]);
  });

  it("does not read the profile again when the same user's token is refreshed", async () => {
    addUserWithProfile(standIn, "refresh@example.com", { handle: "Fresh" });
    const client = await restartedAfterSignIn("refresh@example.com");
    render(
      <AuthProvider client={client}>
        <Probe />
      </AuthProvider>,
    );
    await waitFor(() => expect(shown()).toContain("as Fresh"));
    await act(async () => {
      const { error } = await client.auth.refreshSession();
      expect(error).toBeNull();
    });
    expect(standIn.requests.some((r) => r.query === "?grant_type=refresh_token")).toBe(true);
    expect(shown()).toContain("as Fresh");
    expect(profileReads()).toHaveLength(1);
  });

  it("drops the profile when the user signs out", async () => {
    addUserWithProfile(standIn, "leaver@example.com", { handle: "Leaver" });
    const client = await restartedAfterSignIn("leaver@example.com");
    render(
      <AuthProvider client={client}>
        <Probe />
      </AuthProvider>,
    );
    await waitFor(() => expect(shown()).toContain("as Leaver"));
    await act(async () => {
      await client.auth.signOut();
    });
    expect(shown()).toBe("signed out");
    expect(localStorage.getItem("sb-127-auth-token")).toBeNull();
  });

  it("signs a user without a profile row out of the service right after signing in", async () => {
    standIn.addUser({ email: "ghost@example.com", password: PASSWORD });
    const client = newClient(standIn);
    render(
      <AuthProvider client={client}>
        <Probe />
      </AuthProvider>,
    );
    await waitFor(() => expect(shown()).toBe("signed out"));
    await act(async () => {
      await client.auth.signInWithPassword({ email: "ghost@example.com", password: PASSWORD });
    });
    await waitFor(() => expect(standIn.requests.some((r) => r.path === "/auth/v1/logout")).toBe(true));
    await waitFor(() => expect(shown()).toBe("signed out"));
    expect(localStorage.getItem("sb-127-auth-token")).toBeNull();
    expect(getLogs().some((e) => e.prefix === "Supabase" && e.message.startsWith("Profile load failed"))).toBe(true);
  });

  it("ends the sign-in for this session when the profile read fails and the service cannot be reached", async () => {
    addUserWithProfile(standIn, "offline@example.com");
    const client = await restartedAfterSignIn("offline@example.com");
    // Nothing answers any more: the profile read and the sign-out both fail on the network.
    vi.spyOn(globalThis, "fetch").mockRejectedValue(new TypeError("fetch failed"));
    render(
      <AuthProvider client={client}>
        <Probe />
      </AuthProvider>,
    );
    await waitFor(() => expect(shown()).toBe("signed out"));
    // The stored sign-in is kept, so the next start tries again.
    expect(localStorage.getItem("sb-127-auth-token")).not.toBeNull();
  });

  it("without a client is signed out from the first render and never touches the network", () => {
    const fetchSpy = vi.spyOn(globalThis, "fetch");
    render(
      <AuthProvider client={null}>
        <Probe />
      </AuthProvider>,
    );
    expect(shown()).toBe("signed out");
    expect(fetchSpy).not.toHaveBeenCalled();
  });
});
