import { invoke, listen } from "../../ipc";
import type { ServiceClient } from "../cloud";
import { REMEMBER_EMAIL_KEY } from "./accountRules";

export type OtpType = "signup" | "recovery";
export type OAuthProvider = "google" | "discord";

/**
 * Every handler answers its failure as { error }; a sign-in of an unconfirmed
 * address also says so, and a sign-up of an address that already has an account.
 */
export interface HandlerResult {
  error?: string;
  emailNotConfirmed?: boolean;
  alreadyRegistered?: boolean;
}

/** The handlers' own text for a sign-up of a registered address; the form shows its translated label instead. */
export const ALREADY_REGISTERED = "An account already exists for this email.";

export interface SignInHandlers {
  onSignIn(email: string, password: string): Promise<HandlerResult>;
  onSignUp(email: string, password: string): Promise<HandlerResult>;
  onVerifyOtp(email: string, code: string, type: OtpType): Promise<HandlerResult>;
  onResendCode(email: string, type: OtpType): Promise<HandlerResult>;
  onResetPassword(email: string): Promise<HandlerResult>;
  onUpdatePassword(password: string): Promise<HandlerResult>;
  onOAuthLogin(provider: OAuthProvider): Promise<HandlerResult>;
}

export interface SignInBindings {
  /** Whether the e-mail of a successful sign-in is kept for the next visit. */
  rememberEmail(): boolean;
  onRecoveryStart(): void;
  onRecoveryComplete(): void;
}

const result = (error: { message: string } | null): HandlerResult => (error ? { error: error.message } : {});
const thrown = (err: unknown): HandlerResult => ({ error: err instanceof Error ? err.message : String(err) });

/** The sign-in form's handlers, bound to one service client. */
export function createSignInHandlers(client: ServiceClient, bindings: SignInBindings): SignInHandlers {
  const auth = client.auth;
  const resendSignup = async (email: string) => result((await auth.resend({ type: "signup", email })).error);
  const sendResetCode = async (email: string) => result((await auth.resetPasswordForEmail(email)).error);

  return {
    async onSignIn(email, password) {
      const { error } = await auth.signInWithPassword({ email, password });
      if (error) {
        if (!error.message.toLowerCase().includes("email not confirmed")) return { error: error.message };
        // A confirmation that never happened: send a fresh code and let the form ask for it.
        await resendSignup(email);
        return { error: error.message, emailNotConfirmed: true };
      }
      if (bindings.rememberEmail()) localStorage.setItem(REMEMBER_EMAIL_KEY, email);
      else localStorage.removeItem(REMEMBER_EMAIL_KEY);
      return {};
    },
    async onSignUp(email, password) {
      const { data, error } = await auth.signUp({ email, password });
      if (error) return { error: error.message };
      // A confirming service answers a registered address like a new one, but with a
      // user that has no identities, and mails no code: waiting for one would be in vain.
      if (data.user && data.user.identities?.length === 0) return { error: ALREADY_REGISTERED, alreadyRegistered: true };
      return {};
    },
    async onVerifyOtp(email, code, type) {
      return result((await auth.verifyOtp({ email, token: code, type })).error);
    },
    async onResendCode(email, type) {
      return type === "signup" ? resendSignup(email) : sendResetCode(email);
    },
    async onResetPassword(email) {
      bindings.onRecoveryStart();
      return sendResetCode(email);
    },
    async onUpdatePassword(password) {
      const { error } = await auth.updateUser({ password });
      if (error) return { error: error.message };
      bindings.onRecoveryComplete();
      return {};
    },
    async onOAuthLogin(provider) {
      try {
        const port = await invoke<number>("start_oauth_server");
        const { data, error } = await auth.signInWithOAuth({
          provider,
          options: { redirectTo: `http://localhost:${port}`, skipBrowserRedirect: true },
        });
        if (error) return { error: error.message };
        // Listen before the browser opens, so a fast redirect cannot slip past. There is no time-out:
        // the user may take as long as they like in the browser.
        let settle!: (r: HandlerResult) => void;
        const done = new Promise<HandlerResult>((resolve) => (settle = resolve));
        let unlisten: (() => void) | null = null;
        let fired = false;
        const stop = await listen<string>("oauth-callback", (event) => {
          if (fired) return;
          fired = true;
          unlisten?.();
          auth.exchangeCodeForSession(String(event.payload)).then(
            ({ error: exchangeError }) => settle(result(exchangeError)),
            (err: unknown) => settle(thrown(err)),
          );
        });
        unlisten = stop;
        if (fired) stop();
        try {
          await invoke("plugin:opener|open_url", { url: data.url });
        } catch (err) {
          // No browser, no redirect: nothing will ever arrive for this listener.
          stop();
          throw err;
        }
        return await done;
      } catch (err) {
        return thrown(err);
      }
    },
  };
}
