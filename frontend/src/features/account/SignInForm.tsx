import { ArrowLeft } from "lucide-react";
import { useState, type FormEvent, type ReactNode } from "react";
import { MIN_PASSWORD_LENGTH, SIGN_IN_CODE_LENGTH, fillEmail, previousMode, type SignInMode } from "./accountRules";
import { OtpInput } from "./OtpInput";
import { ProviderButtons } from "./ProviderButtons";
import type { HandlerResult, SignInHandlers } from "./signInHandlers";

export interface SignInFormProps extends SignInHandlers {
  labels: Record<string, string>;
  discordUrl?: string;
  otpLength?: number;
  initialEmail?: string;
  rememberMe?: boolean;
  onRememberMeChange?: (remember: boolean) => void;
}

const FALLBACKS: Record<string, string> = {
  or: "or",
  back_to_login: "Back",
  email_already_registered: "An account already exists for this email. Sign in instead, or reset your password if you forgot it.",
};

const FIELD = "w-full rounded-lg border border-gray-600 bg-gray-900 px-3 py-2 text-sm text-gray-100 placeholder-gray-500 focus:border-emerald-500 focus:outline-none";
const SUBMIT = "w-full rounded-lg bg-emerald-600 px-4 py-2 text-sm font-medium text-white hover:bg-emerald-500 disabled:opacity-50";
const LINK = "text-emerald-400 hover:underline disabled:opacity-50";

/** E-mail sign-in, sign-up with a confirmation code, password reset and provider buttons; all service work is the handlers'. */
export function SignInForm(props: SignInFormProps) {
  const { labels, discordUrl, otpLength = SIGN_IN_CODE_LENGTH } = props;
  const L = (key: string) => labels[key] ?? FALLBACKS[key] ?? key;
  const [mode, setMode] = useState<SignInMode>("login");
  const [email, setEmail] = useState(props.initialEmail ?? "");
  const [password, setPassword] = useState("");
  const [remember, setRemember] = useState(props.rememberMe ?? false);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [resent, setResent] = useState(false);

  /** Runs one action: busy while it lasts, its error shown, `then` on success. */
  const run = async (action: () => Promise<HandlerResult>, then?: (r: HandlerResult) => void) => {
    setBusy(true);
    setError(null);
    try {
      const answer = await action();
      if (answer.alreadyRegistered) setError(L("email_already_registered"));
      else if (answer.error !== undefined && !answer.emailNotConfirmed) setError(answer.error);
      else then?.(answer);
    } catch (err) {
      setError(err instanceof Error ? err.message : String(err));
    } finally {
      setBusy(false);
    }
  };

  const go = (next: SignInMode) => {
    setError(null);
    setResent(false);
    setMode(next);
  };

  const submitCredentials = (e: FormEvent) => {
    e.preventDefault();
    if (mode === "signup") void run(() => props.onSignUp(email, password), () => go("otp_signup"));
    else void run(() => props.onSignIn(email, password), (r) => r.emailNotConfirmed && go("otp_signup"));
  };

  const back = (
    <button type="button" onClick={() => go(previousMode(mode))} className="flex items-center gap-1 text-sm text-gray-400 hover:text-gray-200">
      <ArrowLeft size={14} />
      {L("back_to_login")}
    </button>
  );
  const errorLine = error !== null && <p role="alert" className="text-sm text-red-400">{error}</p>;
  const emailField = (
    <input type="email" required value={email} onChange={(e) => setEmail(e.target.value)} placeholder={L("email_placeholder")} className={FIELD} />
  );
  const passwordField = (
    <input
      type="password"
      required
      minLength={MIN_PASSWORD_LENGTH}
      value={password}
      onChange={(e) => setPassword(e.target.value)}
      placeholder={L("password_placeholder")}
      className={FIELD}
    />
  );
  const title = (text: string, description: ReactNode) => (
    <div>
      <h3 className="text-lg font-semibold text-gray-100">{text}</h3>
      <p className="text-sm text-gray-400">{description}</p>
    </div>
  );

  if (mode === "otp_signup" || mode === "otp_reset") {
    const type = mode === "otp_signup" ? "signup" : "recovery";
    return (
      <div className="flex flex-col gap-3">
        {back}
        {title(L("otp_title"), fillEmail(L("otp_description"), email))}
        <p className="text-xs text-amber-400">{L("otp_spam_warning")}</p>
        <OtpInput
          length={otpLength}
          disabled={busy}
          onComplete={(code) =>
            void run(() => props.onVerifyOtp(email, code, type), () => {
              if (mode === "otp_reset") {
                setPassword("");
                go("new_password");
              }
            })
          }
        />
        {errorLine}
        {resent && <p className="text-sm text-emerald-400">{L("code_resent")}</p>}
        <button
          type="button"
          disabled={busy}
          className={`self-start text-sm ${LINK}`}
          onClick={() => {
            setResent(false);
            void run(() => props.onResendCode(email, type), () => setResent(true));
          }}
        >
          {L("resend_code")}
        </button>
        {discordUrl && (
          <p className="text-xs text-gray-400">
            {L("otp_help")}{" "}
            <a href={discordUrl} target="_blank" rel="noopener noreferrer" className={LINK}>
              Discord
            </a>
          </p>
        )}
      </div>
    );
  }

  if (mode === "forgot_password") {
    return (
      <form
        className="flex flex-col gap-3"
        onSubmit={(e) => {
          e.preventDefault();
          void run(() => props.onResetPassword(email), () => go("otp_reset"));
        }}
      >
        {back}
        {title(L("forgot_title"), L("forgot_description"))}
        {emailField}
        <button type="submit" disabled={busy} className={SUBMIT}>{busy ? "..." : L("send_code")}</button>
        {errorLine}
      </form>
    );
  }

  if (mode === "new_password") {
    return (
      <form
        className="flex flex-col gap-3"
        onSubmit={(e) => {
          e.preventDefault();
          void run(() => props.onUpdatePassword(password));
        }}
      >
        {back}
        {title(L("new_password_title"), L("new_password_description"))}
        {passwordField}
        <button type="submit" disabled={busy} className={SUBMIT}>{busy ? "..." : L("save_password")}</button>
        {errorLine}
      </form>
    );
  }

  return (
    <div className="flex flex-col gap-4">
      <ProviderButtons
        googleLabel={L("google_login")}
        discordLabel={L("discord_login")}
        disabled={busy}
        onChoose={(provider) => void run(() => props.onOAuthLogin(provider))}
      />
      <div className="flex items-center gap-3 text-xs text-gray-500">
        <span className="h-px flex-1 bg-gray-700" />
        {L("or")}
        <span className="h-px flex-1 bg-gray-700" />
      </div>
      <form className="flex flex-col gap-3" onSubmit={submitCredentials}>
        {emailField}
        {passwordField}
        {mode === "login" && (
          <label className="flex items-center gap-2 text-sm text-gray-300">
            <input
              type="checkbox"
              checked={remember}
              onChange={(e) => {
                setRemember(e.target.checked);
                props.onRememberMeChange?.(e.target.checked);
              }}
            />
            {L("remember_email")}
          </label>
        )}
        <button type="submit" disabled={busy} className={SUBMIT}>
          {busy ? "..." : L(mode === "signup" ? "sign_up" : "sign_in")}
        </button>
      </form>
      {errorLine}
      <div className="flex flex-col items-center gap-1 text-sm text-gray-400">
        {mode === "login" && (
          <button type="button" className={LINK} onClick={() => go("forgot_password")}>{L("forgot_password")}</button>
        )}
        <p>
          {L(mode === "login" ? "no_account" : "has_account")}{" "}
          <button type="button" className={LINK} onClick={() => go(mode === "login" ? "signup" : "login")}>
            {L(mode === "login" ? "create_one" : "sign_in_link")}
          </button>
        </p>
      </div>
    </div>
  );
}
