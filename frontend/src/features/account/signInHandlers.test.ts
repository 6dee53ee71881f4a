import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { createFakeTransport, setTransport, type FakeTransport } from "../../ipc";
import { addUserWithProfile, disposeClients, newClient, PASSWORD, startServiceStandIn, type ServiceStandIn } from "../cloud/cloudTestSupport";
import { REMEMBER_EMAIL_KEY } from "./accountRules";
import { ALREADY_REGISTERED, createSignInHandlers, type SignInBindings } from "./signInHandlers";

let standIn: ServiceStandIn;
beforeAll(async () => {
  standIn = await startServiceStandIn();
});
afterAll(() => standIn.close());
beforeEach(() => {
  localStorage.clear();
  // Each test makes its own client on the same storage key, which the library warns about.
  vi.spyOn(console, "warn").mockImplementation(() => {});
});
afterEach(() => disposeClients());

function bound(remember = false) {
  const client = newClient(standIn);
  const bindings: SignInBindings = { rememberEmail: () => remember, onRecoveryStart: vi.fn(), onRecoveryComplete: vi.fn() };
  return { client, bindings, handlers: createSignInHandlers(client, bindings) };
}

const signedInEmail = async (client: ReturnType<typeof newClient>) => (await client.auth.getSession()).data.session?.user.email ?? null;

describe("e-mail sign-in handlers", () => {
  it("signs up, confirms with the mailed code and is signed in with the new (empty) profile", async () => {
    const { client, handlers } = bound();
    expect(await handlers.onSignUp("new@example.com", PASSWORD)).toEqual({});
    expect(await signedInEmail(client)).toBeNull();

    expect((await handlers.onVerifyOtp("new@example.com", "00000000", "signup")).error).toMatch(/expired or is invalid/);
    const code = standIn.lastCode("new@example.com", "signup");
    expect(code).toMatch(/^\d{8}$/);
    expect(await handlers.onVerifyOtp("new@example.com", code, "signup")).toEqual({});
    expect(await signedInEmail(client)).toBe("new@example.com");
    const { data } = await client.from("profiles").select("*").single();
    expect(data).toMatchObject({ handle: null, onboarding_completed: false });
  });

  it("answers a sign-up of a registered address, by password or provider, as already registered", async () => {
    addUserWithProfile(standIn, "twice@example.com");
    standIn.addUser({ email: "provider@example.com", password: "", identities: ["google"] });
    const mailed = standIn.outbox.length;
    const { client, handlers } = bound();
    for (const email of ["twice@example.com", "provider@example.com"]) {
      expect(await handlers.onSignUp(email, PASSWORD)).toEqual({ error: ALREADY_REGISTERED, alreadyRegistered: true });
    }
    expect(standIn.outbox).toHaveLength(mailed);
    expect(await signedInEmail(client)).toBeNull();
  });

  it("answers the service's message for a refused sign-up", async () => {
    const { handlers } = bound();
    expect(await handlers.onSignUp("weak@example.com", "12345")).toEqual({ error: "Password should be at least 6 characters." });
  });

  it("resends a sign-up code when the address is not confirmed yet, and that code completes the sign-up", async () => {
    const { client, handlers } = bound();
    await handlers.onSignUp("late@example.com", PASSWORD);
    const answer = await handlers.onSignIn("late@example.com", PASSWORD);
    expect(answer).toMatchObject({ emailNotConfirmed: true });
    expect(standIn.outbox.filter((m) => m.email === "late@example.com")).toHaveLength(2);
    const second = standIn.lastCode("late@example.com", "signup");
    expect(await handlers.onVerifyOtp("late@example.com", second, "signup")).toEqual({});
    expect(await signedInEmail(client)).toBe("late@example.com");
  });

  it.each([
    [true, "keep@example.com"],
    [false, null],
  ])("with remember %s stores the address on sign-in as %s", async (remember, stored) => {
    addUserWithProfile(standIn, "keep@example.com");
    localStorage.setItem(REMEMBER_EMAIL_KEY, "old@example.com");
    const { handlers } = bound(remember);
    expect(await handlers.onSignIn("keep@example.com", "wrong password")).toEqual({ error: "Invalid login credentials" });
    expect(localStorage.getItem(REMEMBER_EMAIL_KEY)).toBe("old@example.com");
    expect(await handlers.onSignIn("keep@example.com", PASSWORD)).toEqual({});
    expect(localStorage.getItem(REMEMBER_EMAIL_KEY)).toBe(stored);
  });

  it("resets a forgotten password through a recovery code", async () => {
    addUserWithProfile(standIn, "forgot@example.com");
    const { client, bindings, handlers } = bound();
    expect(await handlers.onResetPassword("forgot@example.com")).toEqual({});
    expect(bindings.onRecoveryStart).toHaveBeenCalledOnce();
    expect(await handlers.onResendCode("forgot@example.com", "recovery")).toEqual({});
    const code = standIn.lastCode("forgot@example.com", "recovery");
    expect(await handlers.onVerifyOtp("forgot@example.com", code, "recovery")).toEqual({});
    expect(bindings.onRecoveryComplete).not.toHaveBeenCalled();

    expect(await handlers.onUpdatePassword("brand new secret")).toEqual({});
    expect(bindings.onRecoveryComplete).toHaveBeenCalledOnce();
    await client.auth.signOut();
    expect(await handlers.onSignIn("forgot@example.com", PASSWORD)).toEqual({ error: "Invalid login credentials" });
    expect(await handlers.onSignIn("forgot@example.com", "brand new secret")).toEqual({});
  });
});

describe("provider sign-in", () => {
  let fake: FakeTransport;
  let opened: string[];
  beforeEach(() => {
    opened = [];
    fake = createFakeTransport({
      start_oauth_server: () => 17170,
      "plugin:opener|open_url": (args) => {
        opened.push(String(args.url));
        return null;
      },
    });
    setTransport(fake);
  });

  /** Waits until the consent address was opened, i.e. the handler listens for the redirect. */
  const consentAddress = async () => {
    await vi.waitFor(() => expect(opened).toHaveLength(1));
    return opened[0]!;
  };

  it.each(["google", "discord"] as const)("completes a %s sign-in from the redirect's code", async (provider) => {
    const { client, handlers } = bound();
    const pending = handlers.onOAuthLogin(provider);
    const consent = standIn.consent(await consentAddress(), `${provider}-user@example.com`);
    expect(consent).toMatchObject({ provider, redirectTo: "http://localhost:17170" });
    expect(fake.listening("oauth-callback")).toHaveLength(1);

    fake.fire("oauth-callback", consent.code);
    expect(await pending).toEqual({});
    expect(await signedInEmail(client)).toBe(`${provider}-user@example.com`);
    expect(fake.listening("oauth-callback")).toEqual([]);
    expect(fake.calls.map((c) => c.cmd).filter((c) => !c.startsWith("plugin:event"))).toEqual(["start_oauth_server", "plugin:opener|open_url"]);
  });

  it("answers the service's message when the code does not match the stored verifier", async () => {
    const { client, handlers } = bound();
    const pending = handlers.onOAuthLogin("google");
    await consentAddress();
    fake.fire("oauth-callback", "a-code-the-service-never-issued");
    expect((await pending).error).toMatch(/flow state/);
    expect(await signedInEmail(client)).toBeNull();
  });

  it("answers the receiver's failure without asking the service", async () => {
    setTransport(createFakeTransport({ start_oauth_server: () => { throw "Port 17170 unavailable: Address already in use"; } }));
    standIn.requests.length = 0;
    const { handlers } = bound();
    expect(await handlers.onOAuthLogin("discord")).toEqual({ error: "Port 17170 unavailable: Address already in use" });
    expect(standIn.requests).toEqual([]);
  });
});
