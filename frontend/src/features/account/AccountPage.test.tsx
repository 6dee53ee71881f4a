import { fireEvent, screen, waitFor, within } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { i18n } from "../../i18n";
import { UPLOADED_RUNS_KEY } from "../cloud";
import { addUserWithProfile, disposeClients, newClient, PASSWORD, signIn, startServiceStandIn, type ServiceStandIn } from "../cloud/cloudTestSupport";
import { backendWithRuns, renderWithService } from "./accountTestSupport";
import { AccountPage } from "./AccountPage";
import { OnboardingDialog } from "./OnboardingDialog";

let standIn: ServiceStandIn;
beforeAll(async () => {
  standIn = await startServiceStandIn();
  await i18n.changeLanguage("en");
});
afterAll(() => standIn.close());
beforeEach(() => {
  localStorage.clear();
  vi.spyOn(console, "warn").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => disposeClients());

const type = (placeholder: string, value: string) => fireEvent.change(screen.getByPlaceholderText(placeholder), { target: { value } });
const click = (target: string | HTMLElement) => fireEvent.click(typeof target === "string" ? screen.getByRole("button", { name: target }) : target);
const pasteCode = (code: string) =>
  fireEvent.paste(screen.getAllByRole("textbox")[0]!, { clipboardData: { getData: () => code.replace(/(\d{4})/, "$1-") } });

describe("account page", () => {
  it("says online features are missing from a build without a service, and nothing about lost data", () => {
    renderWithService(null, <AccountPage />);
    expect(screen.getByRole("heading", { name: "Account" })).toBeInTheDocument();
    expect(screen.getByText("Online features are not available in this build.")).toBeInTheDocument();
    expect(screen.queryByText(/still under active development/)).toBeNull();
    expect(screen.queryByRole("button")).toBeNull();
  });

  it("signs up with a mailed code, then onboarding saves the handle and the sharing mode and uploads", async () => {
    addUserWithProfile(standIn, "owner@example.com", { handle: "TakenName" });
    const fake = backendWithRuns([1700000001]);
    renderWithService(newClient(standIn), (
      <>
        <AccountPage />
        <OnboardingDialog />
      </>
    ));
    click(await screen.findByText("Create one"));
    type("Email", "fresh@example.com");
    type("Password", PASSWORD);
    click("Create account");
    expect(await screen.findByText("We sent an 8-digit code to fresh@example.com")).toBeInTheDocument();
    pasteCode(standIn.lastCode("fresh@example.com", "signup"));

    // Signed in with the service's empty profile: the dialog asks for a handle first.
    expect(await screen.findByRole("dialog", { name: "Choose a handle" })).toBeInTheDocument();
    expect(await screen.findByRole("button", { name: "Sign out" })).toBeInTheDocument();
    const checks = () => standIn.requests.filter((r) => r.path === "/rest/v1/rpc/check_handle_available").length;

    type("Handle", "with_underscore");
    expect(screen.getByText("3-20 alphanumeric characters only.")).toBeInTheDocument();
    await new Promise((r) => setTimeout(r, 600));
    expect(checks()).toBe(0);
    type("Handle", "takenname");
    expect(await screen.findByText("This handle is already taken.")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Next" })).toBeDisabled();
    type("Handle", "Fresh1");
    await waitFor(() => expect(screen.getByRole("button", { name: "Next" })).toBeEnabled());
    expect(checks()).toBe(2);
    click("Next");

    const modes = await screen.findByRole("dialog", { name: "How do you want to share?" });
    fireEvent.click(within(modes).getByRole("radio", { name: /Anonymous/ }));
    click("Confirm");
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    const row = standIn.tables.profiles.find((p) => p.handle === "Fresh1");
    expect(row).toMatchObject({ upload_mode: "anonymous", onboarding_completed: true });
    await waitFor(() => expect(standIn.tables.runs).toContainEqual(expect.objectContaining({ start_time: 1700000001, visibility: "anonymous", user_id: row!.id })));
    expect(fake.calls.some((c) => c.cmd === "get_all_runs")).toBe(true);
  });

  it("onboards a second new account of the same session from the handle step", async () => {
    const fresh = { handle: null, upload_mode: null, onboarding_completed: false };
    addUserWithProfile(standIn, "firstnew@example.com", fresh);
    addUserWithProfile(standIn, "secondnew@example.com", fresh);
    backendWithRuns([]);
    renderWithService(newClient(standIn), (
      <>
        <AccountPage />
        <OnboardingDialog />
      </>
    ));
    const onboard = async (email: string, handle: string) => {
      type("Email", email);
      type("Password", PASSWORD);
      click(await screen.findByRole("button", { name: "Sign in" }));
      await screen.findByRole("dialog", { name: "Choose a handle" });
      type("Handle", handle);
      await waitFor(() => expect(screen.getByRole("button", { name: "Next" })).toBeEnabled());
      click("Next");
      const modes = await screen.findByRole("dialog", { name: "How do you want to share?" });
      fireEvent.click(within(modes).getByRole("radio", { name: /Private/ }));
      click("Confirm");
      await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
      expect(standIn.tables.profiles.find((p) => p.handle === handle)).toMatchObject({ onboarding_completed: true, upload_mode: "private" });
    };

    await screen.findByPlaceholderText("Email");
    await onboard("firstnew@example.com", "FirstNew");
    click(await screen.findByRole("button", { name: "Sign out" }));
    await screen.findByPlaceholderText("Email");
    await onboard("secondnew@example.com", "SecondNew");
  });

  it("tells a sign-up of a registered address to sign in instead of waiting for a code", async () => {
    addUserWithProfile(standIn, "already@example.com");
    const mailed = standIn.outbox.length;
    renderWithService(newClient(standIn), <AccountPage />);
    click(await screen.findByText("Create one"));
    type("Email", "already@example.com");
    type("Password", "a new password");
    click("Create account");
    expect(await screen.findByRole("alert")).toHaveTextContent("An account already exists for this email. Sign in instead");
    expect(screen.queryByText("Enter verification code")).toBeNull();
    expect(screen.getByRole("button", { name: "Create account" })).toBeInTheDocument();
    expect(standIn.outbox).toHaveLength(mailed);
  });

  it("keeps the sign-in form through a password reset until the new password is saved", async () => {
    addUserWithProfile(standIn, "reset@example.com");
    backendWithRuns([]);
    renderWithService(newClient(standIn), <AccountPage />);
    click(await screen.findByText("Forgot password?"));
    type("Email", "reset@example.com");
    click("Send code");
    await screen.findByText("Enter verification code");
    pasteCode(standIn.lastCode("reset@example.com", "recovery"));

    await screen.findByText("Choose a new password for your account.");
    type("Password", "another secret");
    click("Save password");
    expect(await screen.findByRole("button", { name: "Sign out" })).toBeInTheDocument();
    const { error } = await newClient(standIn).auth.signInWithPassword({ email: "reset@example.com", password: "another secret" });
    expect(error).toBeNull();
  });

  it("shows the service's message for a wrong password, and the code entry for an unconfirmed address", async () => {
    addUserWithProfile(standIn, "known@example.com");
    const client = newClient(standIn);
    await client.auth.signUp({ email: "pending@example.com", password: PASSWORD });
    renderWithService(client, <AccountPage />);
    await screen.findByPlaceholderText("Email");
    type("Email", "known@example.com");
    type("Password", "wrong password");
    click("Sign in");
    expect(await screen.findByRole("alert")).toHaveTextContent("Invalid login credentials");

    type("Email", "pending@example.com");
    type("Password", PASSWORD);
    click("Sign in");
    expect(await screen.findByText("We sent an 8-digit code to pending@example.com")).toBeInTheDocument();
    expect(screen.queryByRole("alert")).toBeNull();
    expect(standIn.outbox.filter((m) => m.email === "pending@example.com")).toHaveLength(2);
  });

  it("deletes the account: rows gone, uploaded set cleared, signed out", async () => {
    const id = addUserWithProfile(standIn, "leaving@example.com");
    localStorage.setItem(UPLOADED_RUNS_KEY, "[1,2]");
    backendWithRuns([]);
    renderWithService(await signIn(standIn, "leaving@example.com"), <AccountPage />);
    click(await screen.findByText("Delete my account"));
    click("Delete permanently");
    expect(await screen.findByRole("button", { name: "Continue with Google" })).toBeInTheDocument();
    expect(standIn.tables.profiles.some((p) => p.id === id)).toBe(false);
    expect(localStorage.getItem(UPLOADED_RUNS_KEY)).toBeNull();
  });

  describe("with the service unreachable", () => {
    // The service drops off the network for the requests `down` names; installed before
    // the client exists, since the library keeps the fetch it found at its creation.
    function network() {
      const down = new Set<string>();
      const realFetch = globalThis.fetch.bind(globalThis);
      vi.spyOn(globalThis, "fetch").mockImplementation((input, init) => {
        const url = new URL(input instanceof Request ? input.url : String(input));
        return down.has(url.pathname) ? Promise.reject(new TypeError("Failed to fetch")) : realFetch(input, init);
      });
      return down;
    }
    const signedOut = () => screen.findByRole("button", { name: "Continue with Google" });

    it("tells a failed sign-out and signs out on the retry", async () => {
      addUserWithProfile(standIn, "offline@example.com");
      backendWithRuns([]);
      const down = network();
      renderWithService(await signIn(standIn, "offline@example.com"), <AccountPage />);
      down.add("/auth/v1/logout");
      click(await screen.findByRole("button", { name: "Sign out" }));
      expect(await screen.findByRole("alert")).toHaveTextContent("Could not sign out. Check your connection and try again.");
      expect(screen.getByText("offline@example.com")).toBeInTheDocument();

      down.clear();
      click("Sign out");
      await signedOut();
      expect(localStorage.getItem(`sb-127-auth-token`)).toBeNull();
    });

    it("after deleting the account, tells a failed sign-out and only signs out on the retry", async () => {
      const id = addUserWithProfile(standIn, "gone@example.com");
      backendWithRuns([]);
      const down = network();
      standIn.requests.length = 0;
      renderWithService(await signIn(standIn, "gone@example.com"), <AccountPage />);
      down.add("/auth/v1/logout");
      click(await screen.findByText("Delete my account"));
      click("Delete permanently");
      const dialog = await screen.findByRole("dialog");
      expect(await within(dialog).findByText("Could not sign out. Check your connection and try again.")).toBeInTheDocument();
      expect(standIn.tables.profiles.some((p) => p.id === id)).toBe(false);
      expect(within(dialog).getByRole("button", { name: "Delete permanently" })).toBeEnabled();

      down.clear();
      const deletions = () => standIn.requests.filter((r) => r.path === "/rest/v1/rpc/delete_own_account").length;
      expect(deletions()).toBe(1);
      click(within(dialog).getByRole("button", { name: "Delete permanently" }));
      await signedOut();
      expect(deletions()).toBe(1);
    });
  });
});
