import { describe, expect, it } from "vitest";
import {
  fillEmail,
  handleStatus,
  isOwnHandle,
  isValidEmail,
  isValidHandle,
  newPasswordProblem,
  pastedDigits,
  playerPageUrl,
  previousMode,
  type SignInMode,
} from "./accountRules";
import { exportedStorage, exportFileName } from "./accountService";

describe("handle rules", () => {
  it.each<[string, boolean]>([
    ["abc", true],
    ["a".repeat(20), true],
    ["Player42", true],
    ["ab", false],
    ["a".repeat(21), false],
    ["with_underscore", false],
    ["with space", false],
    ["héllo", false],
    ["", false],
  ])("%j valid: %s", (text, valid) => {
    expect(isValidHandle(text)).toBe(valid);
  });

  it.each<[string, boolean | null, string]>([
    ["", null, "empty"],
    ["ab", true, "hint"],
    ["abc", null, "checking"],
    ["abc", true, "available"],
    ["abc", false, "taken"],
  ])("status of %j with availability %s is %s", (text, available, status) => {
    expect(handleStatus(text, available)).toBe(status);
  });

  it("treats one's own handle in any letter case as one's own, and no handle as nobody's", () => {
    expect(isOwnHandle("PLAYER", "player")).toBe(true);
    expect(isOwnHandle("player2", "player")).toBe(false);
    expect(isOwnHandle("", null)).toBe(false);
    expect(isOwnHandle("", "")).toBe(false);
  });
});

describe("e-mail and password rules", () => {
  it.each<[string, boolean]>([
    ["someone@example.com", true],
    ["  padded@example.org ", true],
    ["no-at.example.com", false],
    ["no@tld", false],
    ["two@@example.com", false],
    ["spa ce@example.com", false],
    ["", false],
  ])("e-mail %j valid: %s", (text, valid) => {
    expect(isValidEmail(text)).toBe(valid);
  });

  it.each<[string, string, string | null]>([
    ["12345", "12345", "password_too_short"],
    ["", "", "password_too_short"],
    ["123456", "123457", "password_mismatch"],
    ["123456", "123456", null],
    ["long enough", "long enough", null],
  ])("new password %j confirmed as %j: %s", (password, confirmation, problem) => {
    expect(newPasswordProblem(password, confirmation)).toBe(problem);
  });
});

describe("sign-in form helpers", () => {
  it.each<[SignInMode, SignInMode]>([
    ["otp_signup", "signup"],
    ["otp_reset", "login"],
    ["forgot_password", "login"],
    ["new_password", "otp_reset"],
    ["signup", "login"],
    ["login", "login"],
  ])("back from %s leads to %s", (from, to) => {
    expect(previousMode(from)).toBe(to);
  });

  it.each<[string, number, string[]]>([
    ["1234-5678", 8, [..."12345678"]],
    [" 12 34 ", 8, [..."1234"]],
    ["123456789", 8, [..."12345678"]],
    ["code: abc", 8, []],
  ])("pasting %j into %i boxes keeps %j", (text, length, digits) => {
    expect(pastedDigits(text, length)).toEqual(digits);
  });

  it("fills the address into both placeholder forms", () => {
    expect(fillEmail("sent to {{email}}", "a@b.co")).toBe("sent to a@b.co");
    expect(fillEmail("envoyé à {email}", "a@b.co")).toBe("envoyé à a@b.co");
  });

  it.each<[string, string, string | null, string | null]>([
    ["https://zorv.example", "fr-FR", "Player", "https://zorv.example/fr/players/Player"],
    ["https://zorv.example/", "zh", "abc", "https://zorv.example/zh/players/abc"],
    ["https://zorv.example", "", "abc", "https://zorv.example/en/players/abc"],
    ["https://zorv.example", "en", null, null],
    ["", "en", "abc", null],
  ])("player page of %s in %j for %j", (site, language, handle, url) => {
    expect(playerPageUrl(site, language, handle)).toBe(url);
  });
});

describe("data export pieces", () => {
  it("copies the exported keys in their order, JSON parsed where it is JSON, raw text where not", () => {
    localStorage.clear();
    localStorage.setItem("zorv_seen_new_items", '["/stats"]');
    localStorage.setItem("zorv_language", "fr");
    localStorage.setItem("zorv_uploaded_runs", "[1,2]");
    localStorage.setItem("zorv_other", "1");
    const out = exportedStorage(localStorage);
    expect(Object.keys(out)).toEqual(["zorv_language", "zorv_uploaded_runs", "zorv_seen_new_items"]);
    expect(out).toEqual({ zorv_language: "fr", zorv_uploaded_runs: [1, 2], zorv_seen_new_items: ["/stats"] });
  });

  it("names the file after the UTC date", () => {
    expect(exportFileName(new Date("2026-03-04T23:59:59Z"))).toBe("zorv-data-export-2026-03-04.json");
  });
});
