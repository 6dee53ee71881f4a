// A provider sign-in from the account page through the backend's redirect receiver: the
// page asks the service stand-in for the consent address and hands it to the opener
// double, the test plays the provider's consent and the browser's redirect to the
// receiver, and the page trades the code for a sign-in. Browsers often open a connection
// ahead of need and close it unused; such a connection must not cost the sign-in.
import { connect } from "node:net";
import { expectEqual, invoke } from "./backend.mjs";
import { TIMEOUT, withServiceApp } from "./serviceFixture.mjs";

const EMAIL = "provider.player@example.com";
const HANDLE = "ProviderPlayer";

function seedPlayer(standIn) {
  const id = standIn.addUser({ email: EMAIL, password: "unused password", identities: ["google"] });
  standIn.tables.profiles.push({ id, handle: HANDLE, upload_mode: "private", onboarding_completed: true, created_at: new Date().toISOString() });
}

/** Waits until the opener double has been asked to open an address after the first `before`. */
async function nextOpened(url, before) {
  const deadline = Date.now() + TIMEOUT;
  for (;;) {
    const { urls } = await invoke(url, "devserver:opened");
    if (urls.length > before) return urls[before];
    if (Date.now() > deadline) throw new Error("the page never opened the consent address");
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

/** Opens a connection to the receiver and closes it without sending a byte. */
function emptyConnection(port) {
  return new Promise((resolve, reject) => {
    const socket = connect({ host: "127.0.0.1", port }, () => socket.end());
    socket.on("error", reject);
    socket.on("close", () => resolve());
  });
}

async function providerSignIn({ page, url }, { speculativeConnection }) {
  await withServiceApp({ page, url }, { seed: seedPlayer }, async ({ standIn, at }) => {
    const before = (await invoke(url, "devserver:opened")).urls.length;
    await page.goto(at("/account"));
    await page.getByRole("button", { name: "Continue with Google" }).click();

    const consentAddress = await nextOpened(url, before);
    const { code, redirectTo, provider } = standIn.consent(consentAddress, EMAIL);
    expectEqual(provider, "google", "provider of the consent address");
    const port = Number(new URL(redirectTo).port);
    expectEqual(port, 17170, "the receiver's port in the redirect address");

    if (speculativeConnection) await emptyConnection(port);
    const redirect = await fetch(`http://127.0.0.1:${port}/?code=${encodeURIComponent(code)}`);
    const text = await redirect.text();
    if (redirect.status !== 200 || !text.includes("Authentication successful")) {
      throw new Error(`the receiver answered ${redirect.status}: ${text}`);
    }

    await page.getByRole("button", { name: "Sign out" }).waitFor({ timeout: TIMEOUT });
    await page.getByText(HANDLE, { exact: true }).waitFor({ timeout: TIMEOUT });
    await page.getByText(EMAIL, { exact: true }).waitFor({ timeout: TIMEOUT });
    const exchanges = standIn.requests.filter((r) => r.path === "/auth/v1/token" && r.query.includes("grant_type=pkce"));
    expectEqual(exchanges.length, 1, "code exchanges with the service");
  });
}

export const tests = [
  {
    name: "a provider sign-in goes from the consent address through the receiver to the signed-in account",
    run: (context) => providerSignIn(context, { speculativeConnection: false }),
  },
  {
    name: "a provider sign-in survives an empty connection to the receiver before the redirect",
    run: (context) => providerSignIn(context, { speculativeConnection: true }),
  },
];
