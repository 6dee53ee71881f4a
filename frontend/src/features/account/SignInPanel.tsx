import { useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { COMMUNITY_CHAT_URL } from "../../app/sidebar/navItems";
import { useServiceClient } from "../cloud";
import { REMEMBER_EMAIL_KEY, SIGN_IN_CODE_LENGTH } from "./accountRules";
import { SignInForm } from "./SignInForm";
import { createSignInHandlers } from "./signInHandlers";

const SIGN_IN_LABELS = [
  "google_login", "discord_login", "or", "email_placeholder", "password_placeholder", "sign_up", "sign_in", "no_account",
  "create_one", "has_account", "sign_in_link", "otp_title", "otp_description", "otp_spam_warning", "resend_code",
  "code_resent", "otp_help", "forgot_password", "forgot_title", "forgot_description", "send_code", "new_password_title",
  "new_password_description", "save_password", "back_to_login", "remember_email", "email_already_registered",
] as const;

/** The form's texts in the interface language; the code-sent text keeps its address placeholder for the form to fill. */
export function useSignInLabels(): Record<string, string> {
  const { t } = useTranslation();
  return useMemo(() => Object.fromEntries(SIGN_IN_LABELS.map((key) => [key, t(`auth.${key}`, { email: "{{email}}" })])), [t]);
}

export interface SignInPanelProps {
  onRecoveryStart: () => void;
  onRecoveryComplete: () => void;
}

/** The sign-in form bound to the service the surrounding provider signs in with. */
export function SignInPanel({ onRecoveryStart, onRecoveryComplete }: SignInPanelProps) {
  const client = useServiceClient();
  const labels = useSignInLabels();
  const [initialEmail] = useState(() => localStorage.getItem(REMEMBER_EMAIL_KEY) ?? "");
  const remember = useRef(localStorage.getItem(REMEMBER_EMAIL_KEY) !== null);
  const recovery = useRef({ onRecoveryStart, onRecoveryComplete });
  recovery.current = { onRecoveryStart, onRecoveryComplete };

  const handlers = useMemo(
    () =>
      client &&
      createSignInHandlers(client, {
        rememberEmail: () => remember.current,
        onRecoveryStart: () => recovery.current.onRecoveryStart(),
        onRecoveryComplete: () => recovery.current.onRecoveryComplete(),
      }),
    [client],
  );
  if (!handlers) return null;

  return (
    <SignInForm
      {...handlers}
      labels={labels}
      discordUrl={COMMUNITY_CHAT_URL || undefined}
      otpLength={SIGN_IN_CODE_LENGTH}
      initialEmail={initialEmail}
      rememberMe={remember.current}
      onRememberMeChange={(checked) => {
        remember.current = checked;
        if (!checked) localStorage.removeItem(REMEMBER_EMAIL_KEY);
      }}
    />
  );
}
