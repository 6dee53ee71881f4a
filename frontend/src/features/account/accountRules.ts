/** Pure rules of the sign-in form, the handle editors and the password change. */

export const HANDLE_MAX_LENGTH = 20;
export const HANDLE_PATTERN = /^[a-zA-Z0-9]{3,20}$/;
export const MIN_PASSWORD_LENGTH = 6;
/** The service sends codes of this many digits; the form asks for exactly that many. */
export const SIGN_IN_CODE_LENGTH = 8;
/** A "zorv:" key, so the storage backup leaves it on this machine. Present means "remember". */
export const REMEMBER_EMAIL_KEY = "zorv:remember-email";

export function isValidHandle(text: string): boolean {
  return HANDLE_PATTERN.test(text);
}

/** Loose on purpose: the service has the final word, this only catches obvious typos before a round trip. */
export function isValidEmail(text: string): boolean {
  return /^[^\s@]+@[^\s@]+\.[^\s@]+$/.test(text.trim());
}

export type PasswordProblem = "password_too_short" | "password_mismatch";

/** The label key of what is wrong with a new password and its confirmation, or null. */
export function newPasswordProblem(password: string, confirmation: string): PasswordProblem | null {
  if (password.length < MIN_PASSWORD_LENGTH) return "password_too_short";
  if (password !== confirmation) return "password_mismatch";
  return null;
}

/** What the handle field says about its text: nothing yet, a format hint, or whether the name is free. */
export type HandleStatus = "empty" | "hint" | "checking" | "available" | "taken";

export function handleStatus(text: string, available: boolean | null): HandleStatus {
  if (text === "") return "empty";
  if (!isValidHandle(text)) return "hint";
  if (available === null) return "checking";
  return available ? "available" : "taken";
}

/** One's own handle needs no check: typing it again, in any letter case, is always allowed. */
export function isOwnHandle(text: string, own: string | null | undefined): boolean {
  return typeof own === "string" && own !== "" && text.toLowerCase() === own.toLowerCase();
}

export type SignInMode = "login" | "signup" | "otp_signup" | "otp_reset" | "forgot_password" | "new_password";

/** Where the back button of each screen leads. */
export function previousMode(mode: SignInMode): SignInMode {
  switch (mode) {
    case "otp_signup":
      return "signup";
    case "new_password":
      return "otp_reset";
    default:
      return "login";
  }
}

/** The code-sent text carries the address as "{{email}}" (or the single-brace form some translations use). */
export function fillEmail(text: string, email: string): string {
  return text.replace(/\{\{email\}\}|\{email\}/g, email);
}

/** The digits of a pasted text, at most `length` of them: codes copied from mails often carry blanks or dashes. */
export function pastedDigits(text: string, length: number): string[] {
  return [...text.replace(/\D/g, "")].slice(0, length);
}

/** The user's public page on the product website; null when the build has no website or the user no handle. */
export function playerPageUrl(website: string, language: string, handle: string | null | undefined): string | null {
  if (!website || !handle) return null;
  const lang = /^[a-z]{2}/i.test(language) ? language.slice(0, 2).toLowerCase() : "en";
  return `${website.replace(/\/+$/, "")}/${lang}/players/${encodeURIComponent(handle)}`;
}
