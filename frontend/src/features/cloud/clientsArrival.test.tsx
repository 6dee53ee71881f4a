import { render, screen, waitFor } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { addUserWithProfile, disposeClients, signIn, startServiceStandIn, type ServiceStandIn } from "./cloudTestSupport";

// The application's start does not wait for the service library: these tests import the
// client module as a built application does (not in test mode), with the library held
// back until the test lets it through, or failing.

type Clients = typeof import("./clients");

let standIn: ServiceStandIn;
beforeAll(async () => {
  standIn = await startServiceStandIn();
});
afterAll(() => standIn.close());
beforeEach(() => {
  localStorage.clear();
  vi.spyOn(console, "error").mockImplementation(() => {});
});

let fresh: Clients | null = null;
afterEach(async () => {
  await fresh?.cloudClient?.auth.stopAutoRefresh();
  fresh = null;
  await disposeClients();
  vi.doUnmock("@supabase/supabase-js");
  vi.unstubAllEnvs();
  vi.resetModules();
});

/** A fresh application start against the stand-in; the library arrives once `arrive` is called, or never. */
async function startApplication(library: "held" | "failing") {
  let arrive = () => {};
  const gate = new Promise<void>((resolve) => (arrive = resolve));
  vi.doMock("@supabase/supabase-js", async (original) => {
    if (library === "failing") throw new Error("chunk fetch failed");
    await gate;
    return original();
  });
  vi.stubEnv("MODE", "production");
  vi.stubEnv("VITE_ZORV_SERVICE_URL", standIn.url);
  vi.stubEnv("VITE_ZORV_SERVICE_KEY", standIn.key);
  vi.resetModules();
  fresh = await import("./clients");
  const { AuthProvider } = await import("./AuthProvider");
  const { useAuth } = await import("./AuthContext");
  function Probe() {
    const { session, profile } = useAuth();
    const text = session === undefined ? "pending" : session === null ? "signed out" : `${session.user.email} as ${String(profile?.handle)}`;
    return <div data-testid="auth">{text}</div>;
  }
  render(
    <AuthProvider>
      <Probe />
    </AuthProvider>,
  );
  return { clients: fresh, arrive };
}

const shown = () => screen.getByTestId("auth").textContent;

describe("the build's service clients", () => {
  it("come after the first screen: until the library is there the sign-in is being looked up, then the stored one is restored", async () => {
    addUserWithProfile(standIn, "later@example.com", { handle: "Later" });
    await signIn(standIn, "later@example.com");
    await disposeClients();

    const { clients, arrive } = await startApplication("held");
    expect(clients.cloudClient).toBeNull();
    expect(clients.communityClient).toBeNull();
    // Given time, a held library still leaves the sign-in open rather than signed out.
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(shown()).toBe("pending");

    arrive();
    await clients.serviceClientsReady;
    expect(clients.cloudClient).not.toBeNull();
    expect(clients.communityClient).not.toBe(clients.cloudClient);
    expect(clients.configuredServiceSettings).toEqual({ url: standIn.url, key: standIn.key });
    await waitFor(() => expect(shown()).toBe("later@example.com as Later"));
  });

  it("leave the application as one without a service when the library cannot be loaded", async () => {
    const { clients } = await startApplication("failing");
    await clients.serviceClientsReady;
    expect(clients.cloudClient).toBeNull();
    expect(clients.configuredServiceSettings).toBeNull();
    await waitFor(() => expect(shown()).toBe("signed out"));
    expect(console.error).toHaveBeenCalledWith("[Supabase]", "Service library not loaded:", expect.any(String));
  });
});
